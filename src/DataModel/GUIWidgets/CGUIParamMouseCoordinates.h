#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"
#include "GUI/CLightWidget.h"
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The invisible XY pad ("XY_PARAM_PAD"): the mouse position
// over it, on every move, written into two writable parameters (not owned;
// null binds the placeholder), for cursors and readouts to follow (see
// CMouseCoordinatesMouseControl). No keyboard handling. GUI thread only.
class CGUIParamMouseCoordinates : public GUI::CLightWidget {
 public:
  CGUIParamMouseCoordinates(Objects::ICaptureParam* x, Objects::ICaptureParam* y);
  ~CGUIParamMouseCoordinates() override;

  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }

 private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Graphics::C2DEmptyGraphics m_graphics;
  CMouseCoordinatesMouseControl m_mouseControl;
};

}  // namespace Vexa::DataModel::GUIWidgets
