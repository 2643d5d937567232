#pragma once

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The light widget of an XY curves graph ("XY_CURVES_GRAPH"):
// one curve viewer per curve object (not owned, must outlive the widget; null
// binds the placeholder curve) and the XY graphics on the two. Display only;
// a change of either curve or configuration redraws. GUI thread only.
class CXYCurvesViewer : public GUI::CLightWidget {
 public:
  CXYCurvesViewer(const Objects::IConstCaptureCurve* xCurve, const Objects::IConstCaptureCurve* yCurve);
  ~CXYCurvesViewer() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
  Controls::CCurveViewer& GetYViewer() { return m_yViewer; }
  CXYCurvesGraphics& GetXYGraphics() { return m_graphics; }

 private:
  // Declared before the graphics, which listens to them for its whole life.
  Controls::CCurveViewer m_xViewer;
  Controls::CCurveViewer m_yViewer;
  CXYCurvesGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
