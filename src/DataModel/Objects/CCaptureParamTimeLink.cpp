/*
 * Start fixes both ends of the glide and Step places the target between them by the fraction t, so
 * a source that moves meanwhile does not shift the end until Start runs again.
 */
#include "DataModel/Objects/CCaptureParamTimeLink.h"

namespace Vexa::DataModel::Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider, System::IClock* clock)
    : TCaptureObjectTimeLink<IConstCaptureParam, ICaptureParam>(timerProvider, clock),
      m_startValue(0.f),
      m_endValue(0.f) {}

bool CCaptureParamTimeLink::Start() {
  if (!m_pTarget || !m_pSource) return false;
  m_startValue = m_pTarget->GetValue();
  float end = m_pSource->GetValue();
  const IConstParamInfo& info = m_pTarget->GetInfo();
  // Step compares the target with m_endValue, and a target limited to 0..10 would never equal a
  // goal of 12.
  if (end > info.GetMax()) end = info.GetMax();
  if (end < info.GetMin()) end = info.GetMin();
  m_endValue = end;
  return m_startValue != m_endValue;
}

bool CCaptureParamTimeLink::Step(double t) {
  if (!m_pTarget) return true;
  // Tested before writing, so the step that writes the end value still returns true.
  if (m_pTarget->GetValue() == m_endValue) return false;
  // The last step writes the end value itself, free of rounding.
  const float value =
      t >= 1.0 ? m_endValue : m_startValue + (m_endValue - m_startValue) * static_cast<float>(t);
  m_pTarget->SetValue(value);
  return true;
}

}  // namespace Vexa::DataModel::Objects
