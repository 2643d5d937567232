/*
 * Passes the source's value through a curve and writes the result to the target, either outright
 * or as a step added to what the target already holds. Setters that change the mapping go through
 * UpdateUnlessTriggered, which reruns Update. m_lastSourceValue carries the previous source
 * reading from one Update, or from enabling, to the next.
 */
#include "DataModel/Objects/CCaptureParamLink.h"

#include "Math/ResponseCurves.h"
#include "Math/SharedFunctions.h"

namespace Vexa::DataModel::Objects {

CCaptureParamLink::CCaptureParamLink(IConstCaptureParam* source)
    : TCaptureObjectLink<IConstCaptureParam, ICaptureParam>(source),
      m_curve(&Math::GetIdentityFunction(), 0),
      m_reverse(false),
      m_normalized(false),
      m_diffMode(false),
      m_lastSourceValue(0.f) {}

void CCaptureParamLink::SetNormalized(bool normalized) {
  if (normalized == m_normalized) return;
  m_normalized = normalized;
  UpdateUnlessTriggered();
}

void CCaptureParamLink::SetDiffMode(bool diffMode) {
  if (diffMode == m_diffMode) return;
  m_diffMode = diffMode;
  if (!m_diffMode) UpdateUnlessTriggered();
}

void CCaptureParamLink::SetResponseCurve(int code) {
  Math::IFunction* function = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(code, function, inverse);
  m_curve.Set(function, 0);
  UpdateUnlessTriggered();
}

void CCaptureParamLink::SetFormulaCurve(const Math::IFunction* curve, int owned) {
  if (curve)
    m_curve.Set(curve, owned);
  else
    m_curve.Set(&Math::GetIdentityFunction(), 0);
  UpdateUnlessTriggered();
}

void CCaptureParamLink::SetReverse(bool reverse) {
  if (reverse == m_reverse) return;
  m_reverse = reverse;
  UpdateUnlessTriggered();
  m_reverseChangedEvent.Notify();
}

float CCaptureParamLink::Map(float x) const {
  const IConstParamInfo& targetInfo = m_pTarget->GetInfo();
  const float tMin = targetInfo.GetMin();
  const float tMax = targetInfo.GetMax();
  if (m_normalized) {
    const IConstParamInfo& sourceInfo = m_pSource->GetInfo();
    const float sMin = sourceInfo.GetMin();
    const float sMax = sourceInfo.GetMax();
    // An empty source range would divide by zero, so the bare offset is used. A source of 5 in
    // 0..20 gives n = 0.25; with the identity curve and a target range of 100..200 the result is
    // 125, or 175 reversed.
    const float n = sMax == sMin ? x - sMin : (x - sMin) / (sMax - sMin);
    float c = m_curve->GetValue(n);
    if (m_reverse) c = 1.f - c;
    return tMin + (tMax - tMin) * c;
  }
  const float c = m_curve->GetValue(x);
  return m_reverse ? tMin + tMax - c : c;
}

void CCaptureParamLink::Update() {
  if (!m_pSource) return;
  const float x = m_pSource->GetValue();
  if (m_triggerOnModification && x == m_lastSourceValue) return;
  if (!m_pTarget) {
    // The reading is kept even without a target, so a later diff step leaves out movement from
    // that time.
    m_lastSourceValue = x;
    return;
  }
  if (m_diffMode) {
    // Both values use the present mapping, so an unmoved source gives a step of 0 even after a
    // setter changed the curve.
    const float step = Map(x) - Map(m_lastSourceValue);
    m_pTarget->SetValue(m_pTarget->GetValue() + step);
  } else {
    m_pTarget->SetValue(Map(x));
  }
  m_lastSourceValue = x;
}

void CCaptureParamLink::OnEnabled() {
  // Takes the present source value as the baseline, so earlier movement counts neither as a diff
  // step nor as a modification.
  if (m_pSource) m_lastSourceValue = m_pSource->GetValue();
}

void CCaptureParamLink::UpdateUnlessTriggered() {
  if (!m_triggerOnModification) Update();
}

}  // namespace Vexa::DataModel::Objects
