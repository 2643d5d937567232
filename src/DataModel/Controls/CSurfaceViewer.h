#pragma once

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Controls/ISurfaceViewer.h"
#include "DataModel/Controls/TFunctionViewer.h"

namespace Vexa::DataModel::Controls {

// The binding of a colour map or 3D surface to a surface object (not owned),
// with x, y and z configurations built on the surface's axis descriptions.
// Redraw on the changed event; recompute zoom geometry on the zoom-changed event.
// GUI thread only.
//
// A null surface at construction binds GetPlaceholderSurface(); Connect(null)
// keeps the current binding (and asserts in debug builds).
class CSurfaceViewer : public TFunctionViewer<Objects::IConstCaptureSurface, ISurfaceViewer> {
 public:
  explicit CSurfaceViewer(const Objects::IConstCaptureSurface* surface);
  ~CSurfaceViewer() override;

  // Moves the object listeners and re-binds the three axes (changed once per axis).
  void Connect(const Objects::IConstCaptureSurface* surface) override;
  virtual void ConnectSurface(const Objects::IConstCaptureSurface* surface);

  IParamViewerConfig& GetXConfig() override;
  const IParamViewerConfig& GetXConfigConst() const override;
  IParamViewerConfig& GetYConfig() override;
  const IParamViewerConfig& GetYConfigConst() const override;
  IParamViewerConfig& GetZConfig() override;
  const IParamViewerConfig& GetZConfigConst() const override;
  const Objects::IConstCaptureSurface& GetSurface() const override;
  float EvaluateNormalized(float x, float y, bool clamp) const override;

 private:
  CParamViewerConfig m_xConfig;
  CParamViewerConfig m_yConfig;
  CParamViewerConfig m_zConfig;
};

}  // namespace Vexa::DataModel::Controls
