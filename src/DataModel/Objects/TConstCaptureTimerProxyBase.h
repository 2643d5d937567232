#pragma once

#include <algorithm>
#include <atomic>
#include <thread>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/TICaptureObjectTimerProxy.h"
#include "System/ITimerProvider.h"

namespace Vexa::DataModel::Objects {

// The machinery shared by the timer proxies (CConstCaptureParamTimerProxy,
// CConstCaptureCurveTimerProxy): an object CI of the plug-in core, whose
// Target fires its value event (targetValueEvent) and capture events on
// whatever thread; these only raise flags here, and each tick of the skin's
// timer (GUI thread) turns the raised flags into this proxy's events: a
// capture start first, then one value change, then a capture end. A start and
// an end that both fall between two ticks cancel out.
//
// The target and the timer provider must outlive the proxy; the proxy itself
// lives on the GUI thread.
template <class CI, class Target>
class TConstCaptureTimerProxyBase : public virtual TIConstCaptureObjectTimerProxy<CI> {
 public:
  static constexpr int kDefaultRefreshTime = 50;
  // Refresh periods are clamped into this range (milliseconds).
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;

  TConstCaptureTimerProxyBase(const TConstCaptureTimerProxyBase&) = delete;
  TConstCaptureTimerProxyBase& operator=(const TConstCaptureTimerProxyBase&) = delete;

  ~TConstCaptureTimerProxyBase() override {
    m_pTarget->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartedListener, true);
    m_pTarget->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndedListener, true);
    m_pTargetValueEvent->ReleaseListener(m_pValueListener, true);
    if (m_pTimerProvider)
      m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    else
      delete m_pTimerCommand;
  }

  // The timer tick (GUI thread).
  virtual void OnTimer() {
    if (!m_enabled) return;
    const bool pending = m_pendingCaptured.load();
    const bool differed = pending != m_visibleCaptured;
    m_visibleCaptured = pending;
    if (differed && m_visibleCaptured) m_captureStartedEvent.Notify();
    UpdateValue();
    if (differed && !m_visibleCaptured) m_captureEndedEvent.Notify();
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_visibleCaptured; }

  // Fires the value-changed event when a change was flagged since the last
  // call (and TakeValue took it).
  void UpdateValue() override {
    // Cleared before the event (and before TakeValue's copy): a change during
    // it is published at the next tick rather than lost.
    if (!m_valueChanged.exchange(false)) return;
    if (!TakeValue()) return;
    m_valueChangedEvent.Notify();
  }

  // Re-registers the tick at the clamped period, also for an unchanged one.
  void SetRefreshTime(int milliseconds) override {
    // Skins give the period: a zero or negative one would make a busy timer,
    // a huge one a proxy that never refreshes.
    milliseconds = std::min(std::max(milliseconds, kMinRefreshTime), kMaxRefreshTime);
    if (m_pTimerProvider) {
      m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    } else {
      delete m_pTimerCommand;
    }
    m_pTimerCommand =
        new Core::TCommand<TConstCaptureTimerProxyBase>(this, &TConstCaptureTimerProxyBase::OnTimer);
    if (m_pTimerProvider) m_pTimerProvider->AddTimer(milliseconds, m_pTimerCommand);
    m_refreshTime = milliseconds;
  }
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsPaused() const override { return !m_enabled; }
  void SetPaused(bool paused) override { m_enabled = !paused; }

 protected:
  TConstCaptureTimerProxyBase(const Target* target, Core::IEventProvider& targetValueEvent,
                              System::ITimerProvider* timerProvider)
      : m_valueChanged(false),
        m_visibleCaptured(false),
        m_pendingCaptured(false),
        m_pTarget(target),
        m_pTargetValueEvent(&targetValueEvent),
        m_pTimerProvider(timerProvider),
        m_pValueListener(nullptr),
        m_pTimerCommand(nullptr),
        m_pCaptureStartedListener(nullptr),
        m_pCaptureEndedListener(nullptr),
        m_enabled(true),
        m_refreshTime(kDefaultRefreshTime),
        m_writingThread(std::thread::id()) {
    using Self = TConstCaptureTimerProxyBase;
    m_pCaptureStartedListener = new Core::TCommand<Self>(this, &Self::OnTargetCaptureStarted);
    m_pTarget->GetCaptureStartedEvent().AppendListener(m_pCaptureStartedListener);
    m_pCaptureEndedListener = new Core::TCommand<Self>(this, &Self::OnTargetCaptureEnded);
    m_pTarget->GetCaptureEndedEvent().AppendListener(m_pCaptureEndedListener);
    m_pValueListener = new Core::TCommand<Self>(this, &Self::OnTargetValueChanged);
    m_pTargetValueEvent->AppendListener(m_pValueListener);
    m_pTimerCommand = new Core::TCommand<Self>(this, &Self::OnTimer);
    if (m_pTimerProvider) m_pTimerProvider->AddTimer(kDefaultRefreshTime, m_pTimerCommand);
    const bool captured = m_pTarget->IsCaptured();
    m_visibleCaptured = captured;
    m_pendingCaptured.store(captured);
  }

  // At a flagged change, before the event: a proxy that keeps a copy takes
  // it here; false publishes nothing.
  virtual bool TakeValue() { return true; }

  // Target's threads: each writes one flag. A change made on the thread that
  // is inside this proxy's own write (WriteToTarget) is its echo and raises
  // nothing.
  void OnTargetValueChanged() {
    if (m_writingThread.load() == std::this_thread::get_id()) return;
    m_valueChanged.store(true);
  }
  void OnTargetCaptureStarted() { m_pendingCaptured.store(true); }
  void OnTargetCaptureEnded() { m_pendingCaptured.store(false); }

  // The writable forms' write into the target, from the GUI thread.
  template <class Write>
  void WriteToTarget(Write write) {
    m_writingThread.store(std::this_thread::get_id());
    write();
    m_writingThread.store(std::thread::id());
  }

  // The writable forms' StartCapture and StopCapture: the visible state
  // changes at once; the target's echo then matches it, so the next tick
  // fires nothing.
  template <class WritableTarget>
  void SetCaptured(WritableTarget* target, bool captured) {
    const bool wasCaptured = m_visibleCaptured;
    m_visibleCaptured = captured;
    if (captured)
      target->StartCapture();
    else
      target->StopCapture();
    if (wasCaptured == captured) return;
    if (captured)
      m_captureStartedEvent.Notify();
    else
      m_captureEndedEvent.Notify();
  }

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  std::atomic<bool> m_valueChanged;
  bool m_visibleCaptured;
  std::atomic<bool> m_pendingCaptured;
  const Target* m_pTarget;
  Core::IEventProvider* m_pTargetValueEvent;
  System::ITimerProvider* m_pTimerProvider;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pTimerCommand;
  Core::ICommand* m_pCaptureStartedListener;
  Core::ICommand* m_pCaptureEndedListener;
  bool m_enabled;
  int m_refreshTime;
  // The thread inside WriteToTarget (none outside it).
  std::atomic<std::thread::id> m_writingThread;
};

}  // namespace Vexa::DataModel::Objects
