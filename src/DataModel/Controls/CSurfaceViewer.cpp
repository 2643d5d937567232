/*
 * Maps normalized x and y through a surface to a normalized z, with three axis configurations that
 * follow the surface's descriptions. Construction attaches the axes to the base and then connects
 * the surface; later Connect calls take the same ConnectSurface path. The destructor calls Release
 * itself, because the axis members are already destroyed when the base destructor runs.
 */
#include "DataModel/Controls/CSurfaceViewer.h"

#include <cassert>

#include "DataModel/Controls/CPlaceholderObjects.h"

namespace Vexa::DataModel::Controls {

CSurfaceViewer::CSurfaceViewer(const Objects::IConstCaptureSurface* surface)
    : m_xConfig(OrPlaceholder(surface)->GetInfo().GetXInfo()),
      m_yConfig(OrPlaceholder(surface)->GetInfo().GetYInfo()),
      m_zConfig(OrPlaceholder(surface)->GetInfo().GetZInfo()) {
  AttachAxes({&m_xConfig, &m_yConfig, &m_zConfig});
  ConnectSurface(OrPlaceholder(surface));
}

CSurfaceViewer::~CSurfaceViewer() { Release(); }

void CSurfaceViewer::Connect(const Objects::IConstCaptureSurface* surface) { ConnectSurface(surface); }

void CSurfaceViewer::ConnectSurface(const Objects::IConstCaptureSurface* surface) {
  assert(surface && "a surface viewer is bound to a surface, never to null");
  if (!surface) return;
  // Bind comes first: SetParamInfo fires changed, and a listener that evaluates at that moment has
  // to read the new surface.
  Bind(surface);
  m_xConfig.SetParamInfo(m_pObject->GetInfo().GetXInfo());
  m_yConfig.SetParamInfo(m_pObject->GetInfo().GetYInfo());
  m_zConfig.SetParamInfo(m_pObject->GetInfo().GetZInfo());
}

IParamViewerConfig& CSurfaceViewer::GetXConfig() { return m_xConfig; }
const IParamViewerConfig& CSurfaceViewer::GetXConfigConst() const { return m_xConfig; }
IParamViewerConfig& CSurfaceViewer::GetYConfig() { return m_yConfig; }
const IParamViewerConfig& CSurfaceViewer::GetYConfigConst() const { return m_yConfig; }
IParamViewerConfig& CSurfaceViewer::GetZConfig() { return m_zConfig; }
const IParamViewerConfig& CSurfaceViewer::GetZConfigConst() const { return m_zConfig; }
const Objects::IConstCaptureSurface& CSurfaceViewer::GetSurface() const { return *m_pObject; }

float CSurfaceViewer::EvaluateNormalized(float x, float y, bool clamp) const {
  // The clamp flag acts on z alone; x and y may lie outside 0..1. With plain linear axes from 0 to
  // 10, x = 0.5 looks up 5, and a surface value of 12 returns 1.2, or 1 when clamp is set.
  const float xValue = m_xConfig.NormalizedToValue(x);
  const float yValue = m_yConfig.NormalizedToValue(y);
  return m_zConfig.ValueToNormalized(m_pObject->GetValue().GetValue(xValue, yValue), clamp);
}

}  // namespace Vexa::DataModel::Controls
