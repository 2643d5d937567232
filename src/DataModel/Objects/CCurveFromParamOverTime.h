#pragma once

#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/Objects/TOverTimeBase.h"
#include "Math/CSweptValues.h"

namespace Vexa::DataModel::Objects {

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
    : public TOverTimeBase<TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
                           Math::CSweptValues, CCurveInfo, 50, 1 << 16> {
 public:
  // Source may be null (nothing is sampled); clock null means the system's.
  CCurveFromParamOverTime(const IConstCaptureParam* source, System::ITimerProvider* timerProvider,
                          System::IClock* clock = nullptr);

  // Forgets the source; the history falls back to 0 where it has no sample.
  // Fires nothing; the recorded samples stay.
  void Disconnect() override;

  const Math::IFunction& GetValue() const override { return m_history; }
  const IConstCurveInfo& GetInfo() const override { return m_info; }
  const IConstCurveInfo& GetInfo() override { return m_info; }

  // Takes the parameter's default and description for the value axis; the
  // recorded samples stay. Fires nothing.
  void Connect(const IConstCaptureParam* source);

  bool IsPaused() const { return !m_running; }
  // Paused, nothing is sampled; the clock runs on, so the history shows a gap.
  void SetPaused(bool paused) { m_running = !paused; }

 private:
  bool HasSource() const override { return m_pSource != nullptr; }
  void Record(float seconds) override;

  const IConstCaptureParam* m_pSource;
};

}  // namespace Vexa::DataModel::Objects
