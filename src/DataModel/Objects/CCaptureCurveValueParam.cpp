#include "DataModel/Objects/CCaptureCurveValueParam.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CCaptureCurveValueParam::CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstCaptureParam* xParam)
    : m_pCurve(nullptr),
      m_pXParam(nullptr),
      m_info("", 0.f, kParamTypeFloat, 0.f, 0.f, ""),
      m_xCaptured(false),
      m_curveCaptured(false),
      m_curveChangedCommand(this, &CCaptureCurveValueParam::OnInputChanged),
      m_xChangedCommand(this, &CCaptureCurveValueParam::OnInputChanged),
      m_infoCommand(this, &CCaptureCurveValueParam::OnCurveInfoChanged),
      m_xStartedCommand(this, &CCaptureCurveValueParam::OnXCaptureStarted),
      m_xEndedCommand(this, &CCaptureCurveValueParam::OnXCaptureEnded),
      m_curveStartedCommand(this, &CCaptureCurveValueParam::OnCurveCaptureStarted),
      m_curveEndedCommand(this, &CCaptureCurveValueParam::OnCurveCaptureEnded) {
  SetCurve(curve);
  SetXParam(xParam);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam() { Disconnect(); }

void CCaptureCurveValueParam::SetCurve(IConstCaptureCurve* curve) {
  const bool wasCaptured = IsCaptured();
  if (m_pCurve) {
    m_pCurve->GetValueChangedEvent().RemoveListener(&m_curveChangedCommand);
    m_pCurve->GetCaptureStartedEvent().RemoveListener(&m_curveStartedCommand);
    m_pCurve->GetCaptureEndedEvent().RemoveListener(&m_curveEndedCommand);
    m_pCurve->GetInfo().GetInfoChangedEvent().RemoveListener(&m_infoCommand);
  }
  m_pCurve = curve;
  m_curveCaptured = m_pCurve && m_pCurve->IsCaptured();
  if (m_pCurve) {
    m_info.Assign(m_pCurve->GetInfo().GetYInfo());
    m_pCurve->GetValueChangedEvent().AddListener(&m_curveChangedCommand);
    m_pCurve->GetCaptureStartedEvent().AddListener(&m_curveStartedCommand);
    m_pCurve->GetCaptureEndedEvent().AddListener(&m_curveEndedCommand);
    m_pCurve->GetInfo().GetInfoChangedEvent().AddListener(&m_infoCommand);
  }
  NotifyCaptureTransition(wasCaptured);
}

void CCaptureCurveValueParam::SetXParam(IConstCaptureParam* xParam) {
  const bool wasCaptured = IsCaptured();
  if (m_pXParam) {
    m_pXParam->GetValueChangedEvent().RemoveListener(&m_xChangedCommand);
    m_pXParam->GetCaptureStartedEvent().RemoveListener(&m_xStartedCommand);
    m_pXParam->GetCaptureEndedEvent().RemoveListener(&m_xEndedCommand);
  }
  m_pXParam = xParam;
  m_xCaptured = m_pXParam && m_pXParam->IsCaptured();
  if (m_pXParam) {
    m_pXParam->GetValueChangedEvent().AddListener(&m_xChangedCommand);
    m_pXParam->GetCaptureStartedEvent().AddListener(&m_xStartedCommand);
    m_pXParam->GetCaptureEndedEvent().AddListener(&m_xEndedCommand);
  }
  NotifyCaptureTransition(wasCaptured);
}

void CCaptureCurveValueParam::Disconnect() {
  SetCurve(nullptr);
  SetXParam(nullptr);
}

float CCaptureCurveValueParam::GetValue() const {
  if (!m_pCurve || !m_pXParam) return m_info.GetDefaultValue();
  return m_pCurve->GetValue().GetValue(m_pXParam->GetValue());
}

void CCaptureCurveValueParam::OnInputChanged() { m_valueChangedEvent.Notify(); }

void CCaptureCurveValueParam::OnCurveInfoChanged() {
  if (m_pCurve) m_info.Assign(m_pCurve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::OnXCaptureStarted() { StartInputCapture(m_xCaptured); }
void CCaptureCurveValueParam::OnXCaptureEnded() { EndInputCapture(m_xCaptured); }
void CCaptureCurveValueParam::OnCurveCaptureStarted() { StartInputCapture(m_curveCaptured); }
void CCaptureCurveValueParam::OnCurveCaptureEnded() { EndInputCapture(m_curveCaptured); }

void CCaptureCurveValueParam::StartInputCapture(bool& flag) {
  const bool wasCaptured = IsCaptured();
  flag = true;
  if (!wasCaptured) m_captureStartedEvent.Notify();
}

void CCaptureCurveValueParam::EndInputCapture(bool& flag) {
  const bool wasCaptured = IsCaptured();
  flag = false;
  if (wasCaptured && !IsCaptured()) m_captureEndedEvent.Notify();
}

void CCaptureCurveValueParam::NotifyCaptureTransition(bool wasCaptured) {
  if (wasCaptured && !IsCaptured())
    m_captureEndedEvent.Notify();
  else if (!wasCaptured && IsCaptured())
    m_captureStartedEvent.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
