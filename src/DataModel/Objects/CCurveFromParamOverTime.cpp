/*
 * Feeds the history from one source parameter, whose default and description fill the gaps and the
 * y axis, and whose current value each Record call appends.
 */
#include "DataModel/Objects/CCurveFromParamOverTime.h"

namespace Vexa::DataModel::Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(const IConstCaptureParam* source,
                                                 System::ITimerProvider* timerProvider, System::IClock* clock)
    : TOverTimeBase(timerProvider, clock), m_pSource(source) {
  if (m_pSource) {
    m_history.SetDefaultValue(m_pSource->GetInfo().GetDefaultValue());
    m_info.GetWritableYInfo().Assign(m_pSource->GetInfo());
  }
  Start();
}

void CCurveFromParamOverTime::Disconnect() {
  m_pSource = nullptr;
  m_history.SetDefaultValue(0.f);
}

void CCurveFromParamOverTime::Connect(const IConstCaptureParam* source) {
  // Reset before the null test, so a null source leaves no former default behind; the y
  // description stays as it was.
  m_history.SetDefaultValue(0.f);
  m_pSource = source;
  if (!m_pSource) return;
  m_history.SetDefaultValue(m_pSource->GetInfo().GetDefaultValue());
  m_info.GetWritableYInfo().Assign(m_pSource->GetInfo());
}

// Needs a source: the pointer is used unchecked, so HasSource must hold.
void CCurveFromParamOverTime::Record(float seconds) { m_history.AddPoint(seconds, m_pSource->GetValue()); }

}  // namespace Vexa::DataModel::Objects
