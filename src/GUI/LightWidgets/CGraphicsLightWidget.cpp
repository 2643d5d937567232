/*
 * Takes over a graphics, or an empty one in place of null so that GetDrawer can dereference it,
 * and connects it until destruction.
 */
#include "GUI/LightWidgets/CGraphicsLightWidget.h"

#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::GUI::LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics)
    : m_graphics(graphics ? graphics : new Graphics::C2DEmptyGraphics(), 1) {
  ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget() { DisconnectGraphics(); }

}  // namespace Vexa::GUI::LightWidgets
