#pragma once

#include "Core/CEventProvider.h"
#include "DataModel/IObjectInfo.h"
#include "DataModel/Objects/COwnedText.h"

namespace Vexa::DataModel::Objects {

// The name, comment and change event every description keeps beside its own
// fields (parameter records, curve and surface descriptions). Name and
// comment may be absent (null). SetName and SetComment (the IObjectInfo
// through which placeholders are described) copy and always notify;
// AssignName and AssignComment copy silently.
class CObjectDescription : public virtual IObjectInfo {
 public:
  CObjectDescription(const CObjectDescription&) = delete;
  CObjectDescription& operator=(const CObjectDescription&) = delete;

  const char* GetName() const override { return m_name.Get(); }
  const char* GetComment() const override { return m_comment.Get(); }
  Core::IEventProvider& GetInfoChangedEvent() const override { return m_infoChangedEvent; }
  void SetName(const char* name) override;
  void SetComment(const char* comment) override;

  // Replace a text without notifying.
  void AssignName(const char* name) { m_name.Set(name); }
  void AssignComment(const char* comment) { m_comment.Set(comment); }
  void NotifyInfoChanged() { m_infoChangedEvent.Notify(); }

 protected:
  explicit CObjectDescription(const char* name = nullptr, const char* comment = nullptr)
      : m_name(name), m_comment(comment) {}
  ~CObjectDescription() override;

 private:
  COwnedText m_name;
  COwnedText m_comment;
  mutable Core::CEventProvider m_infoChangedEvent;
};

}  // namespace Vexa::DataModel::Objects
