#pragma once

#include "Core/ICapture.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"

namespace Vexa::DataModel::Controls {

// A surface seen in normalized coordinates: x and y in, z out, one
// configuration per axis. The capture state and events are the surface's.
class ISurfaceViewer : public virtual Core::IConstCapture {
 public:
  virtual IParamViewerConfig& GetXConfig() = 0;
  virtual const IParamViewerConfig& GetXConfigConst() const = 0;
  virtual IParamViewerConfig& GetYConfig() = 0;
  virtual const IParamViewerConfig& GetYConfigConst() const = 0;
  virtual IParamViewerConfig& GetZConfig() = 0;
  virtual const IParamViewerConfig& GetZConfigConst() const = 0;
  virtual float EvaluateNormalized(float x, float y, bool clamp) const = 0;
  virtual void ResetPositionsCounts() = 0;
  virtual Core::IEventProvider& GetChangedEvent() const = 0;
  virtual Core::IEventProvider& GetConfigChangedEvent() const = 0;
  virtual Core::IEventProvider& GetZoomChangedEvent() const = 0;
  virtual const Objects::IConstCaptureSurface& GetSurface() const = 0;
};

}  // namespace Vexa::DataModel::Controls
