#pragma once

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/GUIWidgets/CCurveGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The light widget of a curve graph ("CURVE_GRAPH"): a curve
// viewer on the given curve object (not owned, must outlive the widget; null
// binds the placeholder curve) and the curve graphics on it. Display only;
// a change of the curve or of a configuration redraws. GUI thread only.
class CGUICurveViewer : public GUI::CLightWidget {
 public:
  explicit CGUICurveViewer(const Objects::IConstCaptureCurve* curve);
  ~CGUICurveViewer() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  CCurveGraphics& GetCurveGraphics() { return m_graphics; }

 private:
  // Declared before the graphics, which listens to it for its whole life.
  Controls::CCurveViewer m_viewer;
  CCurveGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
