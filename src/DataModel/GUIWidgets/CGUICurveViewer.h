#pragma once

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/GUIWidgets/CCurveGraphics.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The light widget of a curve graph ("CURVE_GRAPH"): a curve
// viewer on the given curve object (not owned, must outlive the widget; null
// binds the placeholder curve) and the curve graphics on it. Display only;
// a change of the curve or of a configuration redraws. GUI thread only.
class CGUICurveViewer : public TViewerLightWidget<Controls::CCurveViewer, CCurveGraphics> {
 public:
  explicit CGUICurveViewer(const Objects::IConstCaptureCurve* curve);

  CCurveGraphics& GetCurveGraphics() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
