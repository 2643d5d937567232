#pragma once

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Controls/ICurveViewer.h"
#include "DataModel/Controls/TFunctionViewer.h"

namespace Vexa::DataModel::Controls {

// The binding of a graph, scale or grid to a curve object (not owned), with
// an x and a y configuration built on the curve's axis descriptions. Redraw
// on the changed event; recompute zoom geometry on the zoom-changed event.
// GUI thread only.
//
// A null curve at construction binds GetPlaceholderCurve(); Connect(null)
// keeps the current binding (and asserts in debug builds).
class CCurveViewer : public TFunctionViewer<Objects::IConstCaptureCurve, ICurveViewer> {
 public:
  explicit CCurveViewer(const Objects::IConstCaptureCurve* curve);
  ~CCurveViewer() override;

  // Moves the object listeners, re-binds both axes (changed once per axis),
  // then fires changed once more.
  void Connect(const Objects::IConstCaptureCurve* curve) override;
  void ConnectCurve(const Objects::IConstCaptureCurve* curve);

  void SetVertical(bool vertical) override;
  bool IsVertical() const override;
  IParamViewerConfig& GetXConfig() override;
  const IParamViewerConfig& GetXConfigConst() const override;
  IParamViewerConfig& GetYConfig() override;
  const IParamViewerConfig& GetYConfigConst() const override;
  const Objects::IConstCaptureCurve& GetCurve() const override;
  float EvaluateNormalized(float x, bool clamp) const override;

 private:
  CParamViewerConfig m_xConfig;
  CParamViewerConfig m_yConfig;
  bool m_vertical;
};

}  // namespace Vexa::DataModel::Controls
