#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"
#include "DataModel/GUIWidgets/CGUIXYZoomSelectorMouseControl.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The zoom selector ("XY_ZOOM_SELECT_PAD"): an XY pad that
// also draws a rubber band with the left button and, at the release, zooms
// the view onto it by writing the X zoom, Y zoom, X offset and Y offset
// parameters; a right click or Alt + click resets those four (see
// CGUIXYZoomSelectorMouseControl). Six writable parameters (not owned; null
// binds the placeholder), in the order X, Y, X zoom, X offset, Y zoom,
// Y offset. The view's current zoom and offset are those of the X and Y
// controls' configurations, which the builder (not the selector) keeps in
// step with the four parameters. GUI thread only.
class CGUIXYZoomSelector : public GUI::CLightWidget {
 public:
  CGUIXYZoomSelector(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* xZoom,
                     Objects::ICaptureParam* xOffset, Objects::ICaptureParam* yZoom,
                     Objects::ICaptureParam* yOffset);
  ~CGUIXYZoomSelector() override;

  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
  Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
  Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
  Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }
  CGUIXYZoomSelectorGraphics& GetSelectorGraphics() { return m_graphics; }
  CGUIXYZoomSelectorMouseControl& GetMouseControl() { return m_mouseControl; }

 private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_xZoom;
  Controls::CParamControl m_yZoom;
  Controls::CParamControl m_xOffset;
  Controls::CParamControl m_yOffset;
  CGUIXYZoomSelectorGraphics m_graphics;
  CGUIXYZoomSelectorMouseControl m_mouseControl;
};

}  // namespace Vexa::DataModel::GUIWidgets
