#pragma once

#include "Core/IEventProvider.h"
#include "DataModel/IReverse.h"
#include "DataModel/Objects/EParamValueCurve.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Controls {

// The mapping between a parameter's value and a normalized position in 0..1
// (a knob's angle, a slider's travel, a graph's axis). Widgets only ever see
// positions; this is the one place that knows ranges, scales, response
// curves, reversal, quantization and the zoom window. GUI thread only.
class IParamViewerConfig : public virtual IReverse {
 public:
  // The description whose range and type are used.
  virtual const Objects::IConstParamInfo& GetParamInfo() const = 0;
  // function maps a position to a value fraction, inverse the other way; both
  // are shared objects, never deleted here. Fires changed on every call.
  virtual void SetResponseFunctions(const Math::IFunction* function, const Math::IFunction* inverse) = 0;
  // The shared pair of a response-curve code; fires changed on every call.
  virtual void SetResponseCurve(Objects::EParamValueCurve curve) = 0;
  virtual void SetLogScale(bool logScale) = 0;
  // Zoom is never below 1; fires zoom-changed then changed.
  virtual void SetZoom(float zoom) = 0;
  virtual float GetZoom() const = 0;
  // 0 shows the low end of the zoomed range, 1 the high end; not clamped.
  virtual void SetOffset(float offset) = 0;
  virtual float GetOffset() const = 0;
  // True: positions stay attached to values when zooming (fewer are visible);
  // false: the visible part keeps the count and the total grows.
  virtual void SetZoomPositions(bool zoomPositions) = 0;
  virtual bool GetZoomPositions() const = 0;
  // Number of discrete positions over the whole range, -1 for continuous;
  // clamped to what the parameter's type allows.
  virtual void SetPositionsCount(int count) = 0;
  // The total count, zoom included when zoom positions is off (continuous
  // configurations then answer a negative count below -1).
  virtual int GetPositionsCount() const = 0;
  // Positions inside the zoom window; -1 when continuous.
  virtual float GetVisiblePositionsCount() const = 0;
  // Back to the natural count of the parameter's type.
  virtual void ResetPositionsCount() = 0;
  virtual float GetNormalizedDefault(bool clamp) const = 0;
  // Positions of the two ends of the travel (reverse, zoom and offset included).
  virtual float GetNormalizedLowEnd(bool clamp) const = 0;
  virtual float GetNormalizedHighEnd(bool clamp) const = 0;
  virtual float ValueToNormalized(float value, bool clamp) const = 0;
  // Not clamped: callers clamp the position first where they need it.
  virtual float NormalizedToValue(float normalized) const = 0;
  // Fired after any setting or the description changed.
  virtual Core::IEventProvider& GetChangedEvent() const = 0;
  virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
  virtual Core::IEventProvider& GetOffsetChangedEvent() const = 0;
  // Fired when another description is bound.
  virtual Core::IEventProvider& GetParamInfoChangedEvent() const = 0;
};

}  // namespace Vexa::DataModel::Controls
