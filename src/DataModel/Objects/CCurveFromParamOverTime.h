#pragma once

#include "Core/CEventProvider.h"
#include "Core/IRefreshTime.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "Math/CSweptValues.h"
#include "System/CPreciseCPUWatch.h"
#include "System/IClock.h"
#include "System/ITimerProvider.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A parameter's recent history as a read-only curve: value against time, the
// time axis running from minus the duration to 0 (the newest sample). A timer
// of the skin samples the source every refresh period, stamps the sample with
// the seconds since construction and fires the value-changed event.
//
//   CCurveFromParamOverTime history(&placeholder, &timers);
//   history.SetDuration(5000);   // 100 samples at the default 50 ms
//   history.Connect(&gain);      // when the skin's objects are linked
//
// Everything runs on the thread of the timer provider (the GUI thread); the
// source is read there without a lock. Duration and period are clamped and
// the history's size capped, whatever a skin asks for.
class CCurveFromParamOverTime
    : public virtual TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
      public virtual Core::IRefreshTime {
 public:
  static constexpr int kDefaultRefreshTime = 50;
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;
  // One day.
  static constexpr int kMaxDuration = 86400000;
  static constexpr int kMaxSamples = 1 << 16;

  // Source may be null (nothing is sampled); clock null means the system's.
  CCurveFromParamOverTime(const IConstCaptureParam* source, System::ITimerProvider* timerProvider,
                          System::IClock* clock = nullptr);
  CCurveFromParamOverTime(const CCurveFromParamOverTime&) = delete;
  CCurveFromParamOverTime& operator=(const CCurveFromParamOverTime&) = delete;
  ~CCurveFromParamOverTime() override;

  // Forgets the source; the history falls back to 0 where it has no sample.
  // Fires nothing; the recorded samples stay.
  void Disconnect() override;

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const Math::IFunction& GetValue() const override { return m_history; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return false; }
  const IConstCurveInfo& GetInfo() const override { return m_info; }
  const IConstCurveInfo& GetInfo() override { return m_info; }

  // Clamped to [kMinRefreshTime, kMaxRefreshTime]; re-registers the timer
  // and empties the history on every call.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return static_cast<int>(m_refreshTime); }

  // Clamped to [1, kMaxDuration]; empties the history and rebuilds the time
  // axis ("time", in s). Fires nothing.
  void SetDuration(int milliseconds);
  int GetDuration() const { return m_durationMilliseconds; }

  // Takes the parameter's default and description for the value axis; the
  // recorded samples stay. Fires nothing.
  void Connect(const IConstCaptureParam* source);

  bool IsPaused() const { return !m_running; }
  // Paused, nothing is sampled; the clock runs on, so the history shows a gap.
  void SetPaused(bool paused) { m_running = !paused; }

  // One sample, as a tick of the timer takes it.
  void OnTimer();

 private:
  void ResizeHistory();
  void RegisterTimer();

  const IConstCaptureParam* m_pSource;
  System::ITimerProvider* m_pTimerProvider;
  Core::ICommand* m_pTimerCommand;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  Math::CSweptValues m_history;
  float m_duration;
  CCurveInfo m_info;
  float m_refreshTime;
  bool m_running;
  System::CPreciseCPUWatch m_clock;
  // The duration as given (after clamping): sample counts are computed from
  // it, not from the seconds, which a float does not hold exactly.
  int m_durationMilliseconds;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
