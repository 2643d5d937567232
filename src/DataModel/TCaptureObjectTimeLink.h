#pragma once

#include <cstdint>

#include "Core/IRefreshTime.h"
#include "Core/TCommand.h"
#include "DataModel/TBaseCaptureObjectLink.h"
#include "System/CPreciseCPUWatch.h"
#include "System/IClock.h"
#include "System/ITimerProvider.h"

namespace Vexa::DataModel {

// A link that does not jump: a change of the source starts an animation of
// the target towards it over the duration, stepped at each tick of the timer
// provider. Time is measured on the clock, not counted in ticks, so late or
// skipped ticks do not slow the animation down; it always ends on the first
// tick at or after the duration. A duration of 0 or less makes every change
// a jump. The timer stays registered for the link's whole life.
//
// An animation in progress runs to its end even when the link is disabled or
// paused meanwhile. The end of the source's gesture ends the target's when
// the running animation ends, or at once when none is running.
//
// The ticks must come on the thread that owns source and target.
template <class S, class T>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<S, T>, public virtual Core::IRefreshTime {
  using Base = TBaseCaptureObjectLink<S, T>;

 public:
  // Neither is owned; a null clock means the system's counter.
  explicit TCaptureObjectTimeLink(System::ITimerProvider* timerProvider, System::IClock* clock = nullptr)
      : Base(nullptr),
        m_watch(clock),
        m_animating(false),
        m_stepping(false),
        m_releasePending(false),
        m_pTimerProvider(timerProvider),
        m_duration(250.0),
        m_refreshTime(50),
        m_timerCommand(this, &TCaptureObjectTimeLink::OnTimer) {
    if (m_pTimerProvider) m_pTimerProvider->AddTimer(m_refreshTime, &m_timerCommand);
  }

  ~TCaptureObjectTimeLink() override {
    if (!m_pTimerProvider) return;
    Core::ICommand* command = &m_timerCommand;
    m_pTimerProvider->RemoveTimer(command, false);
  }

  // Milliseconds; applies from the next animation on.
  virtual void SetDuration(int milliseconds) {
    if (static_cast<double>(milliseconds) != m_duration) m_duration = milliseconds;
  }
  double GetDuration() const { return m_duration; }

  // The refresh periods every timer user accepts.
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;

  // Clamped to [kMinRefreshTime, kMaxRefreshTime]; re-registers the timer
  // when the clamped period differs.
  void SetRefreshTime(int milliseconds) override {
    if (milliseconds < kMinRefreshTime) milliseconds = kMinRefreshTime;
    if (milliseconds > kMaxRefreshTime) milliseconds = kMaxRefreshTime;
    if (milliseconds == m_refreshTime) return;
    m_refreshTime = milliseconds;
    if (!m_pTimerProvider) return;
    Core::ICommand* command = &m_timerCommand;
    m_pTimerProvider->RemoveTimer(command, false);
    m_pTimerProvider->AddTimer(m_refreshTime, &m_timerCommand);
  }
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsAnimating() const { return m_animating; }
  // True while a step writes the target.
  bool IsStepping() const { return m_stepping; }
  bool IsReleasePending() const { return m_releasePending; }

  // One timer tick: moves the target to where the elapsed time puts it.
  void OnTimer() {
    if (!m_animating) return;
    double t = 1.0;
    const int64_t frequency = m_watch.GetFrequency();
    if (m_duration > 0.0 && frequency > 0) {
      const int64_t scaledTicks = m_watch.GetElapsedTicks() * 1000;
      t = static_cast<double>(scaledTicks) / static_cast<double>(frequency) / m_duration;
    }
    if (t > 1.0) t = 1.0;
    if (t < 0.0) t = 0.0;
    m_stepping = true;
    const bool goOn = Step(t);
    m_stepping = false;
    if (t == 1.0 || !goOn) {
      m_animating = false;
      if (m_releasePending) {
        m_releasePending = false;
        this->m_capturedByLink = false;
        if (this->m_pTarget) this->m_pTarget->StopCapture();
      }
    }
  }

 protected:
  // Takes the start and end values; false when there is nothing to animate.
  virtual bool Start() = 0;
  // Writes the target for the fraction t in [0, 1]; false when done.
  virtual bool Step(double t) = 0;

  // A change of the source restarts the animation from wherever the target is.
  void Update() override {
    m_watch.Start();
    m_animating = Start();
    if (m_duration <= 0.0) OnTimer();
  }

  void OnSourceCaptured() override {
    Base::OnSourceCaptured();
    m_releasePending = false;
  }

  // The target stays captured until it has reached the value the gesture
  // left; with nothing animating there is nothing to wait for.
  void OnSourceReleased() override {
    if (m_animating) {
      m_releasePending = true;
      return;
    }
    m_releasePending = false;
    Base::OnSourceReleased();
  }

 private:
  System::CPreciseCPUWatch m_watch;
  bool m_animating;
  bool m_stepping;
  bool m_releasePending;
  System::ITimerProvider* m_pTimerProvider;
  double m_duration;
  int m_refreshTime;
  Core::TCommand<TCaptureObjectTimeLink> m_timerCommand;
};

}  // namespace Vexa::DataModel
