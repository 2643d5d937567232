#pragma once

#include <algorithm>
#include <cstdint>

#include "Core/CEventProvider.h"
#include "Core/IRefreshTime.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "System/CPreciseCPUWatch.h"
#include "System/IClock.h"
#include "System/ITimerProvider.h"

namespace Vexa::DataModel::Objects {

// What the objects that record a source's recent history have in common
// (CCurveFromParamOverTime, CCaptureSurfaceFromCurveOverTime): a timer of the
// skin that samples every refresh period, the clock that stamps the samples
// with the seconds since construction, the history's time axis (from minus
// the duration to 0) and its size. Wrapper is the object interface the
// derived class answers, History the swept-values function, InfoImpl the
// description whose x axis is the time; DefaultRefresh and MaxSamples are
// the default period (ms) and the cap on the history's size.
//
// Everything runs on the thread of the timer provider (the GUI thread).
// Duration and period are clamped and the size capped, whatever a skin asks.
template <class Wrapper, class History, class InfoImpl, int DefaultRefresh, int MaxSamples>
class TOverTimeBase : public virtual Wrapper, public virtual Core::IRefreshTime {
 public:
  static constexpr int kDefaultRefreshTime = DefaultRefresh;
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;
  // One day.
  static constexpr int kMaxDuration = 86400000;
  static constexpr int kMaxSamples = MaxSamples;

  TOverTimeBase(const TOverTimeBase&) = delete;
  TOverTimeBase& operator=(const TOverTimeBase&) = delete;

  ~TOverTimeBase() override {
    if (m_pTimerProvider)
      m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    else
      delete m_pTimerCommand;
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return false; }

  // Clamped to [kMinRefreshTime, kMaxRefreshTime]; re-registers the timer
  // and empties the history on every call.
  void SetRefreshTime(int milliseconds) override {
    m_refreshTime = static_cast<float>(std::min(std::max(milliseconds, kMinRefreshTime), kMaxRefreshTime));
    RegisterTimer();
    ResizeHistory();
  }
  int GetRefreshTime() const override { return static_cast<int>(m_refreshTime); }

  // Clamped to [1, kMaxDuration]; empties the history and rebuilds the time
  // axis ("time", in s). Fires nothing.
  void SetDuration(int milliseconds) {
    m_durationMilliseconds = std::min(std::max(milliseconds, 1), kMaxDuration);
    m_duration = static_cast<float>(m_durationMilliseconds) * 0.001f;
    ResizeHistory();
    const CParamInfo time("time", -m_duration, kParamTypeFloat, 0.f, 0.f, "s");
    m_info.GetWritableXInfo().Assign(time);
  }
  int GetDuration() const { return m_durationMilliseconds; }

  // One sample, as a tick of the timer takes it: unless paused or without a
  // source, Record adds it and the value-changed event fires.
  void OnTimer() {
    if (!m_running || !HasSource()) return;
    const int64_t frequency = m_clock.GetFrequency();
    const double seconds =
        frequency > 0 ? static_cast<double>(m_clock.GetElapsedTicks()) / static_cast<double>(frequency) : 0.0;
    Record(static_cast<float>(seconds));
    m_valueChangedEvent.Notify();
  }

 protected:
  // clock null means the system's. The derived constructor connects its
  // source, then calls Start.
  TOverTimeBase(System::ITimerProvider* timerProvider, System::IClock* clock)
      : m_running(true),
        m_pTimerProvider(timerProvider),
        m_pTimerCommand(nullptr),
        m_duration(0.f),
        m_refreshTime(static_cast<float>(DefaultRefresh)),
        m_clock(clock),
        m_durationMilliseconds(0) {}

  // The default period and a duration of 10 s; the clock starts.
  void Start() {
    SetRefreshTime(DefaultRefresh);
    SetDuration(10000);
    m_clock.Start();
  }

  virtual bool HasSource() const = 0;
  // Adds the source's current value at the time given; a sample not later
  // than the newest is ignored by the history (the event fires all the same).
  virtual void Record(float seconds) = 0;

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  History m_history;
  InfoImpl m_info;
  // Cleared while paused (the derived classes' SetPaused: their own, as the
  // skin's flag wrappers take them by member pointer).
  bool m_running;

 private:
  void ResizeHistory() {
    const int samples = static_cast<int>(static_cast<float>(m_durationMilliseconds) / m_refreshTime);
    m_history.SetCapacity(std::min(samples, MaxSamples));
    m_history.SetDuration(m_duration);
  }

  void RegisterTimer() {
    if (m_pTimerProvider) {
      m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    } else {
      delete m_pTimerCommand;
    }
    m_pTimerCommand = new Core::TCommand<TOverTimeBase>(this, &TOverTimeBase::OnTimer);
    if (m_pTimerProvider) m_pTimerProvider->AddTimer(static_cast<int>(m_refreshTime), m_pTimerCommand);
  }

  System::ITimerProvider* m_pTimerProvider;
  Core::ICommand* m_pTimerCommand;
  float m_duration;
  float m_refreshTime;
  System::CPreciseCPUWatch m_clock;
  // The duration as given (after clamping): sample counts are computed from
  // it, not from the seconds, which a float does not hold exactly.
  int m_durationMilliseconds;
};

}  // namespace Vexa::DataModel::Objects
