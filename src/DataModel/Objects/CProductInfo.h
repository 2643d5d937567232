#pragma once

#include "Core/CEventProvider.h"
#include "DataModel/Objects/COwnedText.h"
#include "DataModel/Objects/IConstProductInfo.h"

namespace Vexa::DataModel::Objects {

// The product record: name, version, copyright and comment, copied once and
// never changed, so its event is never notified. A null text stays absent.
class CProductInfo : public virtual IConstProductInfo {
 public:
  CProductInfo(const char* name, const char* version, const char* copyright, const char* comment);
  explicit CProductInfo(const IConstProductInfo& source);
  CProductInfo(const CProductInfo& source);
  CProductInfo& operator=(const CProductInfo&) = delete;
  ~CProductInfo() override = default;

  const char* GetName() const override { return m_name.Get(); }
  const char* GetVersion() const override { return m_version.Get(); }
  const char* GetCopyright() const override { return m_copyright.Get(); }
  const char* GetComment() const override { return m_comment.Get(); }
  Core::IEventProvider& GetInfoChangedEvent() const override { return m_infoChangedEvent; }

 private:
  COwnedText m_name;
  COwnedText m_version;
  COwnedText m_copyright;
  COwnedText m_comment;
  mutable Core::CEventProvider m_infoChangedEvent;
};

}  // namespace Vexa::DataModel::Objects
