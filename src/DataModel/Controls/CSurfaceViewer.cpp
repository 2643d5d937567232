#include "DataModel/Controls/CSurfaceViewer.h"

#include <cassert>

#include "DataModel/Controls/CPlaceholderObjects.h"

namespace Vexa {
namespace DataModel {
namespace Controls {

namespace {

const Objects::IConstCaptureSurface& OrPlaceholder(const Objects::IConstCaptureSurface* surface) {
  return surface ? *surface : GetPlaceholderSurface();
}

}  // namespace

CSurfaceViewer::CSurfaceViewer(const Objects::IConstCaptureSurface* surface)
    : m_pSurface(nullptr),
      m_xConfig(OrPlaceholder(surface).GetInfo().GetXInfo()),
      m_yConfig(OrPlaceholder(surface).GetInfo().GetYInfo()),
      m_zConfig(OrPlaceholder(surface).GetInfo().GetZInfo()),
      m_pValueListener(nullptr),
      m_pCaptureStartListener(nullptr),
      m_pCaptureEndListener(nullptr),
      m_axisChangedListener(this, &CSurfaceViewer::OnAxisChanged),
      m_axisZoomListener(this, &CSurfaceViewer::OnAxisZoomChanged) {
  m_xConfig.GetChangedEvent().AppendListener(&m_axisChangedListener);
  m_yConfig.GetChangedEvent().AppendListener(&m_axisChangedListener);
  m_zConfig.GetChangedEvent().AppendListener(&m_axisChangedListener);
  m_xConfig.GetZoomChangedEvent().AppendListener(&m_axisZoomListener);
  m_yConfig.GetZoomChangedEvent().AppendListener(&m_axisZoomListener);
  m_zConfig.GetZoomChangedEvent().AppendListener(&m_axisZoomListener);
  ConnectSurface(&OrPlaceholder(surface));
}

CSurfaceViewer::~CSurfaceViewer() {
  ReleaseSurfaceListeners();
  m_xConfig.GetChangedEvent().RemoveListener(&m_axisChangedListener);
  m_yConfig.GetChangedEvent().RemoveListener(&m_axisChangedListener);
  m_zConfig.GetChangedEvent().RemoveListener(&m_axisChangedListener);
  m_xConfig.GetZoomChangedEvent().RemoveListener(&m_axisZoomListener);
  m_yConfig.GetZoomChangedEvent().RemoveListener(&m_axisZoomListener);
  m_zConfig.GetZoomChangedEvent().RemoveListener(&m_axisZoomListener);
}

void CSurfaceViewer::ReleaseSurfaceListeners() {
  if (!m_pSurface) return;
  m_pSurface->GetValueChangedEvent().ReleaseListener(m_pValueListener, true);
  m_pSurface->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartListener, true);
  m_pSurface->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndListener, true);
}

void CSurfaceViewer::Connect(const Objects::IConstCaptureSurface* surface) { ConnectSurface(surface); }

void CSurfaceViewer::ConnectSurface(const Objects::IConstCaptureSurface* surface) {
  assert(surface && "a surface viewer is bound to a surface, never to null");
  if (!surface) return;
  ReleaseSurfaceListeners();
  m_pSurface = surface;
  m_pValueListener =
      Core::ListenWithCommand(this, &Core::IUpdate::Update, m_pSurface->GetValueChangedEvent());
  m_pCaptureStartListener =
      Core::ListenWithCommand(this, &CSurfaceViewer::OnCaptureStarted, m_pSurface->GetCaptureStartedEvent());
  m_pCaptureEndListener =
      Core::ListenWithCommand(this, &CSurfaceViewer::OnCaptureEnded, m_pSurface->GetCaptureEndedEvent());
  m_xConfig.SetParamInfo(m_pSurface->GetInfo().GetXInfo());
  m_yConfig.SetParamInfo(m_pSurface->GetInfo().GetYInfo());
  m_zConfig.SetParamInfo(m_pSurface->GetInfo().GetZInfo());
}

IParamViewerConfig& CSurfaceViewer::GetXConfig() { return m_xConfig; }
const IParamViewerConfig& CSurfaceViewer::GetXConfigConst() const { return m_xConfig; }
IParamViewerConfig& CSurfaceViewer::GetYConfig() { return m_yConfig; }
const IParamViewerConfig& CSurfaceViewer::GetYConfigConst() const { return m_yConfig; }
IParamViewerConfig& CSurfaceViewer::GetZConfig() { return m_zConfig; }
const IParamViewerConfig& CSurfaceViewer::GetZConfigConst() const { return m_zConfig; }
const Objects::IConstCaptureSurface& CSurfaceViewer::GetSurface() const { return *m_pSurface; }

float CSurfaceViewer::EvaluateNormalized(float x, float y, bool clamp) const {
  const float xValue = m_xConfig.NormalizedToValue(x);
  const float yValue = m_yConfig.NormalizedToValue(y);
  return m_zConfig.ValueToNormalized(m_pSurface->GetValue().GetValue(xValue, yValue), clamp);
}

void CSurfaceViewer::ResetPositionsCounts() {
  m_xConfig.ResetPositionsCount();
  m_yConfig.ResetPositionsCount();
  m_zConfig.ResetPositionsCount();
}

Core::IEventProvider& CSurfaceViewer::GetChangedEvent() const { return m_changedEvent; }
Core::IEventProvider& CSurfaceViewer::GetConfigChangedEvent() const { return m_configChangedEvent; }
Core::IEventProvider& CSurfaceViewer::GetZoomChangedEvent() const { return m_zoomChangedEvent; }
bool CSurfaceViewer::IsCaptured() const { return m_pSurface->IsCaptured(); }
Core::IEventProvider& CSurfaceViewer::GetCaptureStartedEvent() const { return m_captureStartedEvent; }
Core::IEventProvider& CSurfaceViewer::GetCaptureEndedEvent() const { return m_captureEndedEvent; }
void CSurfaceViewer::Update() { m_changedEvent.Notify(); }
void CSurfaceViewer::OnCaptureStarted() { m_captureStartedEvent.Notify(); }
void CSurfaceViewer::OnCaptureEnded() { m_captureEndedEvent.Notify(); }

void CSurfaceViewer::OnAxisChanged() {
  m_configChangedEvent.Notify();
  m_changedEvent.Notify();
}

void CSurfaceViewer::OnAxisZoomChanged() { m_zoomChangedEvent.Notify(); }

}  // namespace Controls
}  // namespace DataModel
}  // namespace Vexa
