#include "DataModel/Objects/CCaptureSurfaceValueParam.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(IConstCaptureSurface* surface,
                                                     IConstCaptureParam* xParam, IConstCaptureParam* yParam)
    : m_pSurface(nullptr),
      m_pXParam(nullptr),
      m_pYParam(nullptr),
      m_info("", 0.f, kParamTypeFloat, 0.f, 0.f, ""),
      m_xCaptured(false),
      m_yCaptured(false),
      m_surfaceCaptured(false),
      m_surfaceChangedCommand(this, &CCaptureSurfaceValueParam::OnInputChanged),
      m_xChangedCommand(this, &CCaptureSurfaceValueParam::OnInputChanged),
      m_yChangedCommand(this, &CCaptureSurfaceValueParam::OnInputChanged),
      m_infoCommand(this, &CCaptureSurfaceValueParam::OnSurfaceInfoChanged),
      m_xStartedCommand(this, &CCaptureSurfaceValueParam::OnXCaptureStarted),
      m_xEndedCommand(this, &CCaptureSurfaceValueParam::OnXCaptureEnded),
      m_yStartedCommand(this, &CCaptureSurfaceValueParam::OnYCaptureStarted),
      m_yEndedCommand(this, &CCaptureSurfaceValueParam::OnYCaptureEnded),
      m_surfaceStartedCommand(this, &CCaptureSurfaceValueParam::OnSurfaceCaptureStarted),
      m_surfaceEndedCommand(this, &CCaptureSurfaceValueParam::OnSurfaceCaptureEnded) {
  SetSurface(surface);
  SetXParam(xParam);
  SetYParam(yParam);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam() { Disconnect(); }

void CCaptureSurfaceValueParam::SetSurface(IConstCaptureSurface* surface) {
  const bool wasCaptured = IsCaptured();
  if (m_pSurface) {
    m_pSurface->GetValueChangedEvent().RemoveListener(&m_surfaceChangedCommand);
    m_pSurface->GetCaptureStartedEvent().RemoveListener(&m_surfaceStartedCommand);
    m_pSurface->GetCaptureEndedEvent().RemoveListener(&m_surfaceEndedCommand);
    m_pSurface->GetInfo().GetInfoChangedEvent().RemoveListener(&m_infoCommand);
  }
  m_pSurface = surface;
  m_surfaceCaptured = m_pSurface && m_pSurface->IsCaptured();
  if (m_pSurface) {
    m_info.Assign(m_pSurface->GetInfo().GetZInfo());
    m_pSurface->GetValueChangedEvent().AddListener(&m_surfaceChangedCommand);
    m_pSurface->GetCaptureStartedEvent().AddListener(&m_surfaceStartedCommand);
    m_pSurface->GetCaptureEndedEvent().AddListener(&m_surfaceEndedCommand);
    m_pSurface->GetInfo().GetInfoChangedEvent().AddListener(&m_infoCommand);
  }
  NotifyCaptureTransition(wasCaptured);
}

void CCaptureSurfaceValueParam::SetXParam(IConstCaptureParam* xParam) {
  SetParamInput(m_pXParam, xParam, m_xCaptured, m_xChangedCommand, m_xStartedCommand, m_xEndedCommand);
}

void CCaptureSurfaceValueParam::SetYParam(IConstCaptureParam* yParam) {
  SetParamInput(m_pYParam, yParam, m_yCaptured, m_yChangedCommand, m_yStartedCommand, m_yEndedCommand);
}

void CCaptureSurfaceValueParam::SetParamInput(IConstCaptureParam*& slot, IConstCaptureParam* param,
                                              bool& flag, Command& changed, Command& started,
                                              Command& ended) {
  const bool wasCaptured = IsCaptured();
  if (slot) {
    slot->GetValueChangedEvent().RemoveListener(&changed);
    slot->GetCaptureStartedEvent().RemoveListener(&started);
    slot->GetCaptureEndedEvent().RemoveListener(&ended);
  }
  slot = param;
  flag = slot && slot->IsCaptured();
  if (slot) {
    slot->GetValueChangedEvent().AddListener(&changed);
    slot->GetCaptureStartedEvent().AddListener(&started);
    slot->GetCaptureEndedEvent().AddListener(&ended);
  }
  NotifyCaptureTransition(wasCaptured);
}

void CCaptureSurfaceValueParam::Disconnect() {
  SetSurface(nullptr);
  SetYParam(nullptr);
  SetXParam(nullptr);
}

float CCaptureSurfaceValueParam::GetValue() const {
  if (!m_pSurface || !m_pXParam || !m_pYParam) return m_info.GetDefaultValue();
  return m_pSurface->GetValue().GetValue(m_pXParam->GetValue(), m_pYParam->GetValue());
}

void CCaptureSurfaceValueParam::OnInputChanged() { m_valueChangedEvent.Notify(); }

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged() {
  if (m_pSurface) m_info.Assign(m_pSurface->GetInfo().GetZInfo());
}

void CCaptureSurfaceValueParam::StartInputCapture(bool& flag) {
  const bool wasCaptured = IsCaptured();
  flag = true;
  if (!wasCaptured) m_captureStartedEvent.Notify();
}

void CCaptureSurfaceValueParam::EndInputCapture(bool& flag) {
  const bool wasCaptured = IsCaptured();
  flag = false;
  if (wasCaptured && !IsCaptured()) m_captureEndedEvent.Notify();
}

void CCaptureSurfaceValueParam::NotifyCaptureTransition(bool wasCaptured) {
  if (wasCaptured && !IsCaptured())
    m_captureEndedEvent.Notify();
  else if (!wasCaptured && IsCaptured())
    m_captureStartedEvent.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
