#pragma once

#include <atomic>
#include <thread>

#include "Core/CEventProvider.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/ICurveFactory.h"
#include "DataModel/TICaptureObjectTimerProxy.h"
#include "Math/IFunction.h"
#include "System/ITimerProvider.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// An output curve of the plug-in core as the editor's skin sees it: a curve
// object over a curve factory that the audio thread refills. As
// CConstCaptureParamTimerProxy, the factory's events only raise flags and the
// skin's timer turns them into events; the proxy answers its own copy of the
// curve, taken from the factory (under the factory's lock) at construction
// and at each tick that follows a change.
class CConstCaptureCurveTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCaptureCurve> {
 public:
  static constexpr int kDefaultRefreshTime = 50;
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;

  // The factory and the timer provider must outlive the proxy.
  CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* target,
                               System::ITimerProvider* timerProvider);
  CConstCaptureCurveTimerProxy(const CConstCaptureCurveTimerProxy&) = delete;
  CConstCaptureCurveTimerProxy& operator=(const CConstCaptureCurveTimerProxy&) = delete;
  ~CConstCaptureCurveTimerProxy() override;

  virtual void OnTimer();

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  // Valid until the next published change or SetValue.
  const Math::IFunction& GetValue() const override { return *m_pCurve; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_visibleCaptured; }
  const IConstCurveInfo& GetInfo() const override { return m_pTarget->GetCurveInfo(); }
  const IConstCurveInfo& GetInfo() override { return m_pTarget->GetCurveInfo(); }

  // Takes a new copy and fires when a change was flagged since the last call.
  void UpdateValue() override;

  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsPaused() const override { return !m_enabled; }
  void SetPaused(bool paused) override { m_enabled = !paused; }

 protected:
  void OnTargetValueChanged();
  void OnTargetCaptureStarted() { m_pendingCaptured.store(true); }
  void OnTargetCaptureEnded() { m_pendingCaptured.store(false); }
  // Replaces the copy; a factory that gives none leaves the copy as it is.
  bool TakeCurve();

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  std::atomic<bool> m_valueChanged;
  bool m_visibleCaptured;
  std::atomic<bool> m_pendingCaptured;
  Math::IFunction* m_pCurve;
  const IConstCaptureCurveFactory* m_pTarget;
  System::ITimerProvider* m_pTimerProvider;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pTimerCommand;
  Core::ICommand* m_pCaptureStartedListener;
  Core::ICommand* m_pCaptureEndedListener;
  bool m_enabled;
  int m_refreshTime;
  std::atomic<std::thread::id> m_writingThread;
};

// The writable form over a writable factory; the editor makes none, it is
// here for skins that drive a factory of their own.
class CCaptureCurveTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCaptureCurve, ICaptureCurve>,
                                public CConstCaptureCurveTimerProxy {
 public:
  CCaptureCurveTimerProxy(ICaptureCurveFactory* target, System::ITimerProvider* timerProvider);

  // Shows a clone at once, hands the curve to the factory and fires.
  void SetValue(const Math::IFunction& curve) override;
  void StartCapture() override;
  void StopCapture() override;

 private:
  ICaptureCurveFactory* m_pWritableTarget;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
