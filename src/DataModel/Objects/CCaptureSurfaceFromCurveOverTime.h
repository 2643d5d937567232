#pragma once

#include "Core/CEventProvider.h"
#include "Core/IRefreshTime.h"
#include "DataModel/Objects/CSurfaceInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "Math/CSweptValues.h"
#include "System/CPreciseCPUWatch.h"
#include "System/IClock.h"
#include "System/ITimerProvider.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A curve's recent history as a read-only surface: x is the time (from minus
// the duration to 0), y the curve's variable, z its value. Each tick of the
// skin's timer records a clone of the source's current curve and fires the
// value-changed event; Connect, Disconnect and SetDuration fire it too.
// Threads, clamping and capping as for CCurveFromParamOverTime; the cap is
// lower, each sample being a whole curve.
class CCaptureSurfaceFromCurveOverTime
    : public virtual TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
      public virtual Core::IRefreshTime {
 public:
  static constexpr int kDefaultRefreshTime = 100;
  static constexpr int kMinRefreshTime = 1;
  static constexpr int kMaxRefreshTime = 1000000;
  static constexpr int kMaxDuration = 86400000;
  static constexpr int kMaxSamples = 1 << 12;

  CCaptureSurfaceFromCurveOverTime(const IConstCaptureCurve* source, System::ITimerProvider* timerProvider,
                                   System::IClock* clock = nullptr);
  CCaptureSurfaceFromCurveOverTime(const CCaptureSurfaceFromCurveOverTime&) = delete;
  CCaptureSurfaceFromCurveOverTime& operator=(const CCaptureSurfaceFromCurveOverTime&) = delete;
  ~CCaptureSurfaceFromCurveOverTime() override;

  // Forgets the source; the history falls back to a constant 0 curve. Fires.
  void Disconnect() override;

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const Math::IBinaryFunction& GetValue() const override { return m_history; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return false; }
  const IConstSurfaceInfo& GetInfo() const override { return m_info; }
  const IConstSurfaceInfo& GetInfo() override { return m_info; }

  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return static_cast<int>(m_refreshTime); }

  // Clamped to [1, kMaxDuration]; empties the history, rebuilds the time
  // axis and fires.
  void SetDuration(int milliseconds);
  int GetDuration() const { return m_durationMilliseconds; }

  // Disconnects (which fires), then takes the curve: the history's default
  // becomes a constant at the curve's default value, the y axis the curve's
  // x axis and z its y axis. The recorded samples stay.
  void Connect(const IConstCaptureCurve* source);

  bool IsPaused() const { return !m_running; }
  void SetPaused(bool paused) { m_running = !paused; }

  void OnTimer();

 private:
  void ResizeHistory();
  void RegisterTimer();

  const IConstCaptureCurve* m_pSource;
  System::ITimerProvider* m_pTimerProvider;
  Core::ICommand* m_pTimerCommand;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  Math::CSweptCurvesFunction m_history;
  float m_duration;
  CSurfaceInfo m_info;
  float m_refreshTime;
  bool m_running;
  System::CPreciseCPUWatch m_clock;
  int m_durationMilliseconds;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
