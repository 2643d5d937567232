#pragma once

#include "DataModel/GUIWidgets/CImageGroupBoxGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The image group box ("IMAGE_GROUP_BOX"): a decorative
// frame of nine pictures bound to no model object. Not mouse sensitive, so clicks
// reach what lies below. The builder fills the nine pictures, then sizes
// the graphics. GUI thread only.
class CGUIImageGroupBox : public GUI::CLightWidget {
 public:
  CGUIImageGroupBox();
  ~CGUIImageGroupBox() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  CImageGroupBoxGraphics& GetBoxGraphics() { return m_graphics; }

 private:
  CImageGroupBoxGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
