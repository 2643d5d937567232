/*
 * Binds a curve to an x and a y axis configuration and evaluates it in normalized coordinates. The
 * constructor and Connect both go through ConnectCurve, which binds the curve, hands its axis
 * descriptions to the configurations and then announces the change.
 */
#include "DataModel/Controls/CCurveViewer.h"

#include <cassert>

#include "DataModel/Controls/CPlaceholderObjects.h"

namespace Vexa::DataModel::Controls {

CCurveViewer::CCurveViewer(const Objects::IConstCaptureCurve* curve)
    : m_xConfig(OrPlaceholder(curve)->GetInfo().GetXInfo()),
      m_yConfig(OrPlaceholder(curve)->GetInfo().GetYInfo()),
      m_vertical(false) {
  AttachAxes({&m_xConfig, &m_yConfig});
  ConnectCurve(OrPlaceholder(curve));
}

// Runs while both axis configurations still exist; as members they are destroyed before the base
// class.
CCurveViewer::~CCurveViewer() { Release(); }

void CCurveViewer::Connect(const Objects::IConstCaptureCurve* curve) { ConnectCurve(curve); }

void CCurveViewer::ConnectCurve(const Objects::IConstCaptureCurve* curve) {
  assert(curve && "a curve viewer is bound to a curve, never to null");
  if (!curve) return;
  // Comes first, because the axis descriptions below are read through m_pObject.
  Bind(curve);
  m_xConfig.SetParamInfo(m_pObject->GetInfo().GetXInfo());
  m_yConfig.SetParamInfo(m_pObject->GetInfo().GetYInfo());
  m_changedEvent.Notify();
}

void CCurveViewer::SetVertical(bool vertical) {
  if (vertical == m_vertical) return;
  m_vertical = vertical;
  m_configChangedEvent.Notify();
  m_changedEvent.Notify();
}

bool CCurveViewer::IsVertical() const { return m_vertical; }
IParamViewerConfig& CCurveViewer::GetXConfig() { return m_xConfig; }
const IParamViewerConfig& CCurveViewer::GetXConfigConst() const { return m_xConfig; }
IParamViewerConfig& CCurveViewer::GetYConfig() { return m_yConfig; }
const IParamViewerConfig& CCurveViewer::GetYConfigConst() const { return m_yConfig; }
const Objects::IConstCaptureCurve& CCurveViewer::GetCurve() const { return *m_pObject; }

// Maps x to a value on the x axis, asks the curve for its value there and maps the result to a y
// position. The clamp flag acts on this last step only.
float CCurveViewer::EvaluateNormalized(float x, bool clamp) const {
  const float value = m_xConfig.NormalizedToValue(x);
  return m_yConfig.ValueToNormalized(m_pObject->GetValue().GetValue(value), clamp);
}

}  // namespace Vexa::DataModel::Controls
