#include "DataModel/Controls/CCurveViewer.h"

#include <cassert>

#include "DataModel/Controls/CPlaceholderObjects.h"

namespace Vexa {
namespace DataModel {
namespace Controls {

namespace {

const Objects::IConstCaptureCurve& OrPlaceholder(const Objects::IConstCaptureCurve* curve) {
  return curve ? *curve : GetPlaceholderCurve();
}

}  // namespace

CCurveViewer::CCurveViewer(const Objects::IConstCaptureCurve* curve)
    : m_pCurve(nullptr),
      m_xConfig(OrPlaceholder(curve).GetInfo().GetXInfo()),
      m_yConfig(OrPlaceholder(curve).GetInfo().GetYInfo()),
      m_pValueListener(nullptr),
      m_pCaptureStartListener(nullptr),
      m_pCaptureEndListener(nullptr),
      m_vertical(false),
      m_axisChangedListener(this, &CCurveViewer::OnAxisChanged),
      m_axisZoomListener(this, &CCurveViewer::OnAxisZoomChanged) {
  m_xConfig.GetChangedEvent().AppendListener(&m_axisChangedListener);
  m_yConfig.GetChangedEvent().AppendListener(&m_axisChangedListener);
  m_xConfig.GetZoomChangedEvent().AppendListener(&m_axisZoomListener);
  m_yConfig.GetZoomChangedEvent().AppendListener(&m_axisZoomListener);
  ConnectCurve(&OrPlaceholder(curve));
}

CCurveViewer::~CCurveViewer() {
  ReleaseCurveListeners();
  m_xConfig.GetChangedEvent().RemoveListener(&m_axisChangedListener);
  m_yConfig.GetChangedEvent().RemoveListener(&m_axisChangedListener);
  m_xConfig.GetZoomChangedEvent().RemoveListener(&m_axisZoomListener);
  m_yConfig.GetZoomChangedEvent().RemoveListener(&m_axisZoomListener);
}

void CCurveViewer::ReleaseCurveListeners() {
  if (!m_pCurve) return;
  m_pCurve->GetValueChangedEvent().ReleaseListener(m_pValueListener, true);
  m_pCurve->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartListener, true);
  m_pCurve->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndListener, true);
}

void CCurveViewer::Connect(const Objects::IConstCaptureCurve* curve) { ConnectCurve(curve); }

void CCurveViewer::ConnectCurve(const Objects::IConstCaptureCurve* curve) {
  assert(curve && "a curve viewer is bound to a curve, never to null");
  if (!curve) return;
  ReleaseCurveListeners();
  m_pCurve = curve;
  m_pValueListener = Core::ListenWithCommand(this, &Core::IUpdate::Update, m_pCurve->GetValueChangedEvent());
  m_pCaptureStartListener =
      Core::ListenWithCommand(this, &CCurveViewer::OnCaptureStarted, m_pCurve->GetCaptureStartedEvent());
  m_pCaptureEndListener =
      Core::ListenWithCommand(this, &CCurveViewer::OnCaptureEnded, m_pCurve->GetCaptureEndedEvent());
  m_xConfig.SetParamInfo(m_pCurve->GetInfo().GetXInfo());
  m_yConfig.SetParamInfo(m_pCurve->GetInfo().GetYInfo());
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
const Objects::IConstCaptureCurve& CCurveViewer::GetCurve() const { return *m_pCurve; }

float CCurveViewer::EvaluateNormalized(float x, bool clamp) const {
  const float value = m_xConfig.NormalizedToValue(x);
  return m_yConfig.ValueToNormalized(m_pCurve->GetValue().GetValue(value), clamp);
}

void CCurveViewer::ResetPositionsCounts() {
  m_xConfig.ResetPositionsCount();
  m_yConfig.ResetPositionsCount();
}

Core::IEventProvider& CCurveViewer::GetChangedEvent() const { return m_changedEvent; }
Core::IEventProvider& CCurveViewer::GetConfigChangedEvent() const { return m_configChangedEvent; }
Core::IEventProvider& CCurveViewer::GetZoomChangedEvent() const { return m_zoomChangedEvent; }
bool CCurveViewer::IsCaptured() const { return m_pCurve->IsCaptured(); }
Core::IEventProvider& CCurveViewer::GetCaptureStartedEvent() const { return m_captureStartedEvent; }
Core::IEventProvider& CCurveViewer::GetCaptureEndedEvent() const { return m_captureEndedEvent; }
void CCurveViewer::Update() { m_changedEvent.Notify(); }
void CCurveViewer::OnCaptureStarted() { m_captureStartedEvent.Notify(); }
void CCurveViewer::OnCaptureEnded() { m_captureEndedEvent.Notify(); }

void CCurveViewer::OnAxisChanged() {
  m_configChangedEvent.Notify();
  m_changedEvent.Notify();
}

void CCurveViewer::OnAxisZoomChanged() { m_zoomChangedEvent.Notify(); }

}  // namespace Controls
}  // namespace DataModel
}  // namespace Vexa
