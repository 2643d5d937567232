#pragma once

#include "Core/TOwnership.h"
#include "GUI/CLightWidget.h"

namespace Vexa::GUI::LightWidgets {

// A light widget drawn by any graphics, which it owns from construction on
// and deletes with itself. A null graphics becomes an empty, transparent one.
class CGraphicsLightWidget : public CLightWidget {
 public:
  explicit CGraphicsLightWidget(Graphics::I2DGraphics* graphics);
  ~CGraphicsLightWidget() override;

  Graphics::I2DGraphics& GetDrawer() override { return *m_graphics.Get(); }

 private:
  Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

}  // namespace Vexa::GUI::LightWidgets
