#pragma once

#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The light widget of a colour map ("SURFACE_COLORMAP_2DPLOT"):
// a surface viewer on the given surface object (not owned, must outlive the
// widget; null binds the placeholder surface) and the drawer on that viewer.
// Insensitive to the mouse; the drawer's invalidations redraw the widget.
// GUI thread only.
class CGUISurfaceColorMap : public GUI::CLightWidget {
 public:
  explicit CGUISurfaceColorMap(const Objects::IConstCaptureSurface* surface);
  ~CGUISurfaceColorMap() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_drawer; }

  Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
  CGUISurfaceColorMapDrawer& GetColorMapDrawer() { return m_drawer; }

 private:
  // Declared before the drawer, which listens to it for its whole life.
  Controls::CSurfaceViewer m_viewer;
  CGUISurfaceColorMapDrawer m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
