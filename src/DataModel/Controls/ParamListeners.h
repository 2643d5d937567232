#pragma once

#include "Core/ICommand.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Controls {

// A viewer's listeners on the parameter it shows: the value-changed,
// capture-started and capture-ended events, appended and removed in that
// order.
inline void AppendParamListeners(const Objects::IConstCaptureParam& param, Core::ICommand& value,
                                 Core::ICommand& captureStarted, Core::ICommand& captureEnded) {
  param.GetValueChangedEvent().AppendListener(&value);
  param.GetCaptureStartedEvent().AppendListener(&captureStarted);
  param.GetCaptureEndedEvent().AppendListener(&captureEnded);
}

inline void RemoveParamListeners(const Objects::IConstCaptureParam& param, Core::ICommand& value,
                                 Core::ICommand& captureStarted, Core::ICommand& captureEnded) {
  param.GetValueChangedEvent().RemoveListener(&value);
  param.GetCaptureStartedEvent().RemoveListener(&captureStarted);
  param.GetCaptureEndedEvent().RemoveListener(&captureEnded);
}

}  // namespace Vexa::DataModel::Controls
