#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/COwnedText.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A surface description: x, y and z (value) axis records, name and comment.
// Any change of an axis record notifies the description's own event.
//
// Name and comment may be absent (null). SetName and SetComment (the
// IObjectInfo through which placeholders are described) copy and always
// notify; AssignName and AssignComment copy silently.
class CSurfaceInfo : public virtual IConstSurfaceInfo, public virtual IObjectInfo {
 public:
  CSurfaceInfo();
  CSurfaceInfo(const CSurfaceInfo&) = delete;
  CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;
  ~CSurfaceInfo() override;

  const char* GetName() const override { return m_name.Get(); }
  const char* GetComment() const override { return m_comment.Get(); }
  Core::IEventProvider& GetInfoChangedEvent() const override { return m_infoChangedEvent; }
  void SetName(const char* name) override;
  void SetComment(const char* comment) override;
  const IConstParamInfo& GetXInfo() const override { return m_xInfo; }
  const IConstParamInfo& GetXInfo() override { return m_xInfo; }
  const IConstParamInfo& GetYInfo() const override { return m_yInfo; }
  const IConstParamInfo& GetYInfo() override { return m_yInfo; }
  const IConstParamInfo& GetZInfo() const override { return m_zInfo; }
  const IConstParamInfo& GetZInfo() override { return m_zInfo; }

  CParamInfo& GetWritableXInfo() { return m_xInfo; }
  CParamInfo& GetWritableYInfo() { return m_yInfo; }
  CParamInfo& GetWritableZInfo() { return m_zInfo; }
  // Replace a text without notifying.
  void AssignName(const char* name) { m_name.Set(name); }
  void AssignComment(const char* comment) { m_comment.Set(comment); }
  void NotifyInfoChanged();

 private:
  CParamInfo m_xInfo;
  CParamInfo m_yInfo;
  CParamInfo m_zInfo;
  COwnedText m_name;
  COwnedText m_comment;
  mutable Core::CEventProvider m_infoChangedEvent;
  Core::TCommand<CSurfaceInfo> m_axisListener;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
