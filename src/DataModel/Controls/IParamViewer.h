#pragma once

#include "Core/ICapture.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Controls {

// What a widget draws a parameter from: its value as a normalized position,
// an event when that position moves, and two gesture states. The viewer's
// own IConstCapture is the gesture of its widget (only a control starts it);
// GetParamCapture tells whether anyone at all is editing the parameter.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig {
 public:
  virtual const Objects::IConstCaptureParam& GetParam() const = 0;
  // Always in 0..1.
  virtual float GetNormalizedValue() const = 0;
  virtual const Core::IConstCapture& GetParamCapture() const = 0;
  virtual Core::IEventProvider& GetNormalizedValueChangedEvent() const = 0;
};

}  // namespace Vexa::DataModel::Controls
