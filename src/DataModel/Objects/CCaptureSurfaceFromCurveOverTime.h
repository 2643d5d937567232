#pragma once

#include "DataModel/Objects/CSurfaceInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/TOverTimeBase.h"
#include "Math/CSweptValues.h"

namespace Vexa::DataModel::Objects {

// A curve's recent history as a read-only surface: x is the time (from minus
// the duration to 0), y the curve's variable, z its value. Each tick of the
// skin's timer records a clone of the source's current curve and fires the
// value-changed event; Connect, Disconnect and SetDuration fire it too.
// Threads, clamping and capping as for CCurveFromParamOverTime; the cap is
// lower, each sample being a whole curve.
class CCaptureSurfaceFromCurveOverTime
    : public TOverTimeBase<TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
                           Math::CSweptCurvesFunction, CSurfaceInfo, 100, 1 << 12> {
 public:
  CCaptureSurfaceFromCurveOverTime(const IConstCaptureCurve* source, System::ITimerProvider* timerProvider,
                                   System::IClock* clock = nullptr);

  // Forgets the source; the history falls back to a constant 0 curve. Fires.
  void Disconnect() override;

  const Math::IBinaryFunction& GetValue() const override { return m_history; }
  const IConstSurfaceInfo& GetInfo() const override { return m_info; }
  const IConstSurfaceInfo& GetInfo() override { return m_info; }

  // Clamped to [1, kMaxDuration]; empties the history, rebuilds the time
  // axis and fires.
  void SetDuration(int milliseconds);

  // Disconnects (which fires), then takes the curve: the history's default
  // becomes a constant at the curve's default value, the y axis the curve's
  // x axis and z its y axis. The recorded samples stay.
  void Connect(const IConstCaptureCurve* source);

  bool IsPaused() const { return !m_running; }
  void SetPaused(bool paused) { m_running = !paused; }

 private:
  bool HasSource() const override { return m_pSource != nullptr; }
  void Record(float seconds) override;

  const IConstCaptureCurve* m_pSource;
};

}  // namespace Vexa::DataModel::Objects
