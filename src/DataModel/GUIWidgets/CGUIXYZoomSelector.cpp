/*
 * Joins six parameter controls, the selection graphics and the mouse control into one light
 * widget.
 */
#include "DataModel/GUIWidgets/CGUIXYZoomSelector.h"

namespace Vexa::DataModel::GUIWidgets {

// The arguments pair zoom and offset by axis, while the members hold both zooms before both
// offsets; all share one type, so a swap would compile unnoticed.
CGUIXYZoomSelector::CGUIXYZoomSelector(Objects::ICaptureParam* x, Objects::ICaptureParam* y,
                                       Objects::ICaptureParam* xZoom, Objects::ICaptureParam* xOffset,
                                       Objects::ICaptureParam* yZoom, Objects::ICaptureParam* yOffset)
    : m_x(x),
      m_y(y),
      m_xZoom(xZoom),
      m_yZoom(yZoom),
      m_xOffset(xOffset),
      m_yOffset(yOffset),
      m_mouseControl(&CLightWidget::GetUserMouseTarget(), *this) {
  ConnectGraphics();
}

// Disconnects while m_graphics still exists, since members are destroyed after this body.
CGUIXYZoomSelector::~CGUIXYZoomSelector() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
