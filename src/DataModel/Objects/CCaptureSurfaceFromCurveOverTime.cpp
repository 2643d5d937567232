#include "DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include <algorithm>

#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "Math/CConstant.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(const IConstCaptureCurve* source,
                                                                   System::ITimerProvider* timerProvider,
                                                                   System::IClock* clock)
    : m_pSource(nullptr),
      m_pTimerProvider(timerProvider),
      m_pTimerCommand(nullptr),
      m_duration(0.f),
      m_refreshTime(static_cast<float>(kDefaultRefreshTime)),
      m_running(true),
      m_clock(clock),
      m_durationMilliseconds(0) {
  Connect(source);
  SetRefreshTime(kDefaultRefreshTime);
  SetDuration(10000);
  m_clock.Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime() {
  if (m_pTimerProvider)
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  else
    delete m_pTimerCommand;
}

void CCaptureSurfaceFromCurveOverTime::Disconnect() {
  m_pSource = nullptr;
  m_history.SetDefaultCurve(Math::CConstantFunction(0.f));
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int milliseconds) {
  m_refreshTime = static_cast<float>(std::min(std::max(milliseconds, kMinRefreshTime), kMaxRefreshTime));
  RegisterTimer();
  ResizeHistory();
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds) {
  m_durationMilliseconds = std::min(std::max(milliseconds, 1), kMaxDuration);
  m_duration = static_cast<float>(m_durationMilliseconds) * 0.001f;
  ResizeHistory();
  const CParamInfo time("time", -m_duration, kParamTypeFloat, 0.f, 0.f, "s");
  m_info.GetWritableXInfo().Assign(time);
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::Connect(const IConstCaptureCurve* source) {
  Disconnect();
  m_pSource = source;
  if (!m_pSource) return;
  const IConstCurveInfo& info = m_pSource->GetInfo();
  m_history.SetDefaultCurve(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
  m_info.GetWritableYInfo().Assign(info.GetXInfo());
  m_info.GetWritableZInfo().Assign(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::OnTimer() {
  if (!m_running || !m_pSource) return;
  const int64_t frequency = m_clock.GetFrequency();
  const double seconds =
      frequency > 0 ? static_cast<double>(m_clock.GetElapsedTicks()) / static_cast<double>(frequency) : 0.0;
  m_history.AddCurve(static_cast<float>(seconds), m_pSource->GetValue());
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::ResizeHistory() {
  const int samples = static_cast<int>(static_cast<float>(m_durationMilliseconds) / m_refreshTime);
  m_history.SetCapacity(std::min(samples, kMaxSamples));
  m_history.SetDuration(m_duration);
}

void CCaptureSurfaceFromCurveOverTime::RegisterTimer() {
  if (m_pTimerProvider) {
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  } else {
    delete m_pTimerCommand;
  }
  m_pTimerCommand =
      new Core::TCommand<CCaptureSurfaceFromCurveOverTime>(this, &CCaptureSurfaceFromCurveOverTime::OnTimer);
  if (m_pTimerProvider) m_pTimerProvider->AddTimer(static_cast<int>(m_refreshTime), m_pTimerCommand);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
