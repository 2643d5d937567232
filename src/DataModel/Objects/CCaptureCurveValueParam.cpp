/*
 * Evaluates the curve at x on each GetValue call and caches nothing. The setters store the pointer
 * that GetValue and ReadInfo use before they hand the input to SetInput, so code run from there
 * already sees the new input.
 */
#include "DataModel/Objects/CCaptureCurveValueParam.h"

namespace Vexa::DataModel::Objects {

CCaptureCurveValueParam::CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstCaptureParam* xParam)
    : m_pCurve(nullptr), m_pXParam(nullptr), m_curve(this), m_x(this) {
  SetCurve(curve);
  SetXParam(xParam);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam() { Disconnect(); }

void CCaptureCurveValueParam::SetCurve(IConstCaptureCurve* curve) {
  m_pCurve = curve;
  SetInput(m_curve, curve, curve ? &curve->GetInfo().GetInfoChangedEvent() : nullptr);
}

void CCaptureCurveValueParam::SetXParam(IConstCaptureParam* xParam) {
  m_pXParam = xParam;
  SetInput(m_x, xParam);
}

void CCaptureCurveValueParam::Disconnect() {
  SetCurve(nullptr);
  SetXParam(nullptr);
}

float CCaptureCurveValueParam::GetValue() const {
  if (!m_pCurve || !m_pXParam) return m_info.GetDefaultValue();
  return m_pCurve->GetValue().GetValue(m_pXParam->GetValue());
}

// Without a curve the description stays as it is, so the default GetValue falls back on can still
// be that of the last curve's y axis.
void CCaptureCurveValueParam::ReadInfo() {
  if (m_pCurve) m_info.Assign(m_pCurve->GetInfo().GetYInfo());
}

}  // namespace Vexa::DataModel::Objects
