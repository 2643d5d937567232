#pragma once

#include "GUI/CLightWidget.h"
#include "Graphics/Win32/CImageGraphics.h"

namespace Vexa::GUI::LightWidgets {

// A light widget showing an image: its graphics is an image graphics with
// one empty image slot in draw mode 0. The creator sets the image on
// GetImageGraphics() (and sizes it, for instance with SizeToImage).
class CBitmapLightWidget : public CLightWidget {
 public:
  CBitmapLightWidget();
  ~CBitmapLightWidget() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  Graphics::CImageGraphics& GetImageGraphics() { return m_graphics; }

 private:
  Graphics::CImageGraphics m_graphics;
};

}  // namespace Vexa::GUI::LightWidgets
