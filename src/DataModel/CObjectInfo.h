#pragma once

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "DataModel/IObjectInfo.h"

namespace Vexa::DataModel {

// The generic information record: name and comment, never null (an empty
// text when nothing is set).
class CObjectInfo : public virtual IObjectInfo {
 public:
  explicit CObjectInfo(const char* name = nullptr);
  CObjectInfo(const CObjectInfo&) = delete;
  CObjectInfo& operator=(const CObjectInfo&) = delete;
  ~CObjectInfo() override = default;

  const char* GetName() const override;
  const char* GetComment() const override;
  Core::IEventProvider& GetInfoChangedEvent() const override;

  void SetName(const char* name) override;
  void SetComment(const char* comment) override;

  // Name, then comment, from the source; one notification.
  virtual void Assign(const IConstObjectInfo& source);

  // For owners that changed the record without notifying (a default text set
  // while building an object) and announce it once at the end.
  void NotifyInfoChanged();

 private:
  mutable Core::CEventProvider m_infoChangedEvent;
  Core::CCharString m_name;
  Core::CCharString m_comment;
};

}  // namespace Vexa::DataModel
