#pragma once

#include "Core/TCommand.h"
#include "DataModel/Objects/CObjectDescription.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"

namespace Vexa::DataModel::Objects {

// A surface description: x, y and z (value) axis records, name and comment.
// Any change of an axis record notifies the description's own event.
// Name, comment and event are those of CObjectDescription.
class CSurfaceInfo : public virtual IConstSurfaceInfo, public CObjectDescription {
 public:
  CSurfaceInfo();
  CSurfaceInfo(const CSurfaceInfo&) = delete;
  CSurfaceInfo& operator=(const CSurfaceInfo&) = delete;
  ~CSurfaceInfo() override;

  const IConstParamInfo& GetXInfo() const override { return m_xInfo; }
  const IConstParamInfo& GetXInfo() override { return m_xInfo; }
  const IConstParamInfo& GetYInfo() const override { return m_yInfo; }
  const IConstParamInfo& GetYInfo() override { return m_yInfo; }
  const IConstParamInfo& GetZInfo() const override { return m_zInfo; }
  const IConstParamInfo& GetZInfo() override { return m_zInfo; }

  CParamInfo& GetWritableXInfo() { return m_xInfo; }
  CParamInfo& GetWritableYInfo() { return m_yInfo; }
  CParamInfo& GetWritableZInfo() { return m_zInfo; }

 private:
  CParamInfo m_xInfo;
  CParamInfo m_yInfo;
  CParamInfo m_zInfo;
  Core::TCommand<CSurfaceInfo> m_axisListener;
};

}  // namespace Vexa::DataModel::Objects
