#include "GUI/LightWidgets/CBitmapLightWidget.h"

namespace Vexa {
namespace GUI {
namespace LightWidgets {

CBitmapLightWidget::CBitmapLightWidget() {
  m_graphics.SetDrawMode(0);
  ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget() { DisconnectGraphics(); }

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Vexa
