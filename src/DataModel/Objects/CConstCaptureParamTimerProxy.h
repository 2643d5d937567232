#pragma once

#include <atomic>
#include <thread>

#include "Core/CEventProvider.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectTimerProxy.h"
#include "System/ITimerProvider.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A parameter of the plug-in core (changed by the host's threads and the
// audio thread) as the editor's skin sees it. The target's events, on
// whatever thread they fire, only raise flags here; each tick of the skin's
// timer (GUI thread) turns the raised flags into this proxy's events: a
// capture start first, then one value change, then a capture end. A start and
// an end that both fall between two ticks cancel out.
//
// Values are read from the target at each GetValue, so the target must accept
// reads from any thread. The target and the timer provider must outlive the
// proxy; the proxy itself lives on the GUI thread.
class CConstCaptureParamTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCaptureParam> {
 public:
  static constexpr int kDefaultRefreshTime = 50;
  // Refresh periods are clamped into this range (milliseconds).
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;

  CConstCaptureParamTimerProxy(const IConstCaptureParam* target, System::ITimerProvider* timerProvider);
  CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
  CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;
  ~CConstCaptureParamTimerProxy() override;

  // The timer tick (GUI thread).
  virtual void OnTimer();

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  float GetValue() const override { return m_pTarget->GetValue(); }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_visibleCaptured; }
  const IConstParamInfo& GetInfo() const override { return m_pTarget->GetInfo(); }
  const IConstParamInfo& GetInfo() override { return m_pTarget->GetInfo(); }

  // Fires the value-changed event when a change was flagged since the last call.
  void UpdateValue() override;

  // Re-registers the tick at the clamped period, also for an unchanged one.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsPaused() const override { return !m_enabled; }
  void SetPaused(bool paused) override { m_enabled = !paused; }

 protected:
  // Target's threads: each writes one flag. A change made on the thread that
  // is inside this proxy's own write is its echo and raises nothing.
  void OnTargetValueChanged();
  void OnTargetCaptureStarted() { m_pendingCaptured.store(true); }
  void OnTargetCaptureEnded() { m_pendingCaptured.store(false); }

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  bool m_visibleCaptured;
  std::atomic<bool> m_pendingCaptured;
  std::atomic<bool> m_valueChanged;
  const IConstCaptureParam* m_pTarget;
  System::ITimerProvider* m_pTimerProvider;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pTimerCommand;
  Core::ICommand* m_pCaptureStartedListener;
  Core::ICommand* m_pCaptureEndedListener;
  bool m_enabled;
  int m_refreshTime;
  // The thread inside SetValue (none outside it).
  std::atomic<std::thread::id> m_writingThread;
};

// The writable form ("dsp.input%d", MIDI controller settings). Writes go to
// the target directly, from the GUI thread, and fire at once.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCaptureParam, ICaptureParam>,
                                public CConstCaptureParamTimerProxy {
 public:
  CCaptureParamTimerProxy(ICaptureParam* target, System::ITimerProvider* timerProvider);

  // Fires when the value differs from the target's (a NaN always differs) or
  // a change was flagged and not yet published; the next tick then fires
  // nothing for it.
  void SetValue(float value) override;
  // The visible capture state changes at once; the target's echo then
  // matches it, so the next tick fires nothing.
  void StartCapture() override;
  void StopCapture() override;

 private:
  ICaptureParam* m_pWritableTarget;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
