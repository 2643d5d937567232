#pragma once

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CGridGraphics.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"
#include "DataModel/Objects/IParamInfo.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The light widget of a grid ("GRID"): an X and a Y viewer
// configuration of its own, on two parameter informations (not owned, must
// outlive the widget), and the grid graphics on them. Display only; a change
// of either configuration redraws. GUI thread only.
class CGUIGrid : public GUI::CLightWidget {
 public:
  CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo);
  ~CGUIGrid() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
  Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }
  CGridGraphics& GetGridGraphics() { return m_graphics; }

 private:
  // Declared before the graphics, which listens to them for its whole life.
  Controls::CParamViewerConfig m_xConfig;
  Controls::CParamViewerConfig m_yConfig;
  CGridGraphics m_graphics;
};

// Windows only. The light widget of a curve's grid ("CURVE_GRID"): a curve
// viewer on the given curve object (not owned, must outlive the widget; null
// binds the placeholder curve) and the grid of its X and Y configurations,
// so that it lines up with a curve graph configured the same way. Display
// only; a change of a configuration redraws. GUI thread only.
class CGUICurveGridViewer : public TViewerLightWidget<Controls::CCurveViewer, CGridGraphics> {
 public:
  explicit CGUICurveGridViewer(const Objects::IConstCaptureCurve* curve);

  CGridGraphics& GetGridGraphics() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
