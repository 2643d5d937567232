#include "DataModel/Objects/CCurveFromParamOverTime.h"

#include <algorithm>

#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(const IConstCaptureParam* source,
                                                 System::ITimerProvider* timerProvider, System::IClock* clock)
    : m_pSource(source),
      m_pTimerProvider(timerProvider),
      m_pTimerCommand(nullptr),
      m_duration(0.f),
      m_refreshTime(static_cast<float>(kDefaultRefreshTime)),
      m_running(true),
      m_clock(clock),
      m_durationMilliseconds(0) {
  if (m_pSource) {
    m_history.SetDefaultValue(m_pSource->GetInfo().GetDefaultValue());
    m_info.GetWritableYInfo().Assign(m_pSource->GetInfo());
  }
  SetRefreshTime(kDefaultRefreshTime);
  SetDuration(10000);
  m_clock.Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime() {
  if (m_pTimerProvider)
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  else
    delete m_pTimerCommand;
}

void CCurveFromParamOverTime::Disconnect() {
  m_pSource = nullptr;
  m_history.SetDefaultValue(0.f);
}

void CCurveFromParamOverTime::SetRefreshTime(int milliseconds) {
  m_refreshTime = static_cast<float>(std::min(std::max(milliseconds, kMinRefreshTime), kMaxRefreshTime));
  RegisterTimer();
  ResizeHistory();
}

void CCurveFromParamOverTime::SetDuration(int milliseconds) {
  m_durationMilliseconds = std::min(std::max(milliseconds, 1), kMaxDuration);
  m_duration = static_cast<float>(m_durationMilliseconds) * 0.001f;
  ResizeHistory();
  const CParamInfo time("time", -m_duration, kParamTypeFloat, 0.f, 0.f, "s");
  m_info.GetWritableXInfo().Assign(time);
}

void CCurveFromParamOverTime::Connect(const IConstCaptureParam* source) {
  m_history.SetDefaultValue(0.f);
  m_pSource = source;
  if (!m_pSource) return;
  m_history.SetDefaultValue(m_pSource->GetInfo().GetDefaultValue());
  m_info.GetWritableYInfo().Assign(m_pSource->GetInfo());
}

void CCurveFromParamOverTime::OnTimer() {
  if (!m_running || !m_pSource) return;
  const int64_t frequency = m_clock.GetFrequency();
  const double seconds =
      frequency > 0 ? static_cast<double>(m_clock.GetElapsedTicks()) / static_cast<double>(frequency) : 0.0;
  // A sample not later than the newest is ignored by the history; the event
  // fires all the same.
  m_history.AddPoint(static_cast<float>(seconds), m_pSource->GetValue());
  m_valueChangedEvent.Notify();
}

void CCurveFromParamOverTime::ResizeHistory() {
  const int samples = static_cast<int>(static_cast<float>(m_durationMilliseconds) / m_refreshTime);
  m_history.SetCapacity(std::min(samples, kMaxSamples));
  m_history.SetDuration(m_duration);
}

void CCurveFromParamOverTime::RegisterTimer() {
  if (m_pTimerProvider) {
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  } else {
    delete m_pTimerCommand;
  }
  m_pTimerCommand = new Core::TCommand<CCurveFromParamOverTime>(this, &CCurveFromParamOverTime::OnTimer);
  if (m_pTimerProvider) m_pTimerProvider->AddTimer(static_cast<int>(m_refreshTime), m_pTimerCommand);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
