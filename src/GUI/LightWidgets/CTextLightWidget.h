#pragma once

#include "DataModel/CCaptureText.h"
#include "GUI/CLightWidget.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::GUI::LightWidgets {

// A light widget showing a text in the system's window-text colour, on the
// system window colour unless built transparent (skin text elements are).
// Set the text through GetText(); the drawer follows it, sizes itself to it
// by default, and the widget invalidates itself. GUI thread only.
class CTextLightWidget : public CLightWidget {
 public:
  explicit CTextLightWidget(bool transparent);
  ~CTextLightWidget() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_drawer; }
  DataModel::CCaptureText& GetText() { return m_text; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

 private:
  // Declared before the drawer, which reads it for its whole life.
  DataModel::CCaptureText m_text;
  Graphics::CTextDrawer m_drawer;
};

}  // namespace Vexa::GUI::LightWidgets
