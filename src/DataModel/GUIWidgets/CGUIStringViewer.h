#pragma once

#include "DataModel/Controls/CStringViewer.h"
#include "GUI/CLightWidget.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. A string object shown read-only ("TEXT" with "string_id"): a
// string viewer on the object (not owned; null binds the placeholder string)
// and a transparent text drawer on it, redrawn and re-measured whenever the
// text changes. Font, colour, alignment and sizing are set on
// GetTextDrawer; GetViewer re-binds. GUI thread only.
class CGUIStringViewer : public GUI::CLightWidget {
 public:
  explicit CGUIStringViewer(const Objects::IConstCaptureString* text);
  ~CGUIStringViewer() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_drawer; }

  Controls::CStringViewer& GetViewer() { return m_viewer; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

 private:
  Controls::CStringViewer m_viewer;
  Graphics::CTextDrawer m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
