/*
 * Brackets the widget's life with ConnectGraphics and DisconnectGraphics, both called while the
 * image member exists.
 */
#include "GUI/LightWidgets/CBitmapLightWidget.h"

namespace Vexa::GUI::LightWidgets {

CBitmapLightWidget::CBitmapLightWidget() {
  m_graphics.SetDrawMode(0);
  ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget() { DisconnectGraphics(); }

}  // namespace Vexa::GUI::LightWidgets
