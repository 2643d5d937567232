#pragma once

#include "Core/ICapture.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/Objects/IConstCurveInfo.h"

namespace Vexa::DataModel::Controls {

// A curve seen in normalized coordinates, one configuration per axis. The
// capture state and events are the curve's.
class ICurveViewer : public virtual Core::IConstCapture {
 public:
  virtual void SetVertical(bool vertical) = 0;
  virtual bool IsVertical() const = 0;
  virtual IParamViewerConfig& GetXConfig() = 0;
  virtual const IParamViewerConfig& GetXConfigConst() const = 0;
  virtual IParamViewerConfig& GetYConfig() = 0;
  virtual const IParamViewerConfig& GetYConfigConst() const = 0;
  virtual const Objects::IConstCaptureCurve& GetCurve() const = 0;
  // The normalized y of the curve at the normalized x (x is not clamped).
  virtual float EvaluateNormalized(float x, bool clamp) const = 0;
  virtual void ResetPositionsCounts() = 0;
  // Anything that changes the drawing.
  virtual Core::IEventProvider& GetChangedEvent() const = 0;
  // A setting of an axis or the orientation.
  virtual Core::IEventProvider& GetConfigChangedEvent() const = 0;
  // The zoom of an axis.
  virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
};

}  // namespace Vexa::DataModel::Controls
