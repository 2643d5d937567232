#pragma once

#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TCaptureObjectTimeLink.h"

namespace Vexa::DataModel::Objects {

// A parameter link that glides (the skin's PARAM_ANIMATED_LINK): the target
// moves on a straight line from its current value to the source's value,
// limited to the target's range, over the duration.
//
//   CCaptureParamTimeLink link(&skinTimers);
//   link.SetDuration(250);
//   link.SetSource(&knob);
//   link.SetTarget(&gain);
//   link.Enable(true);
//   knob.SetValue(1.f);  // gain reaches 1 on the first tick at or after 250 ms
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<IConstCaptureParam, ICaptureParam> {
 public:
  explicit CCaptureParamTimeLink(System::ITimerProvider* timerProvider, System::IClock* clock = nullptr);

  float GetStartValue() const { return m_startValue; }
  float GetEndValue() const { return m_endValue; }

 protected:
  bool Start() override;
  bool Step(double t) override;

 private:
  float m_startValue;
  float m_endValue;
};

}  // namespace Vexa::DataModel::Objects
