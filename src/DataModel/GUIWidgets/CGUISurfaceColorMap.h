#pragma once

#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The light widget of a colour map ("SURFACE_COLORMAP_2DPLOT"):
// a surface viewer on the given surface object (not owned, must outlive the
// widget; null binds the placeholder surface) and the drawer on that viewer.
// Insensitive to the mouse; the drawer's invalidations redraw the widget.
// GUI thread only.
class CGUISurfaceColorMap : public TViewerLightWidget<Controls::CSurfaceViewer, CGUISurfaceColorMapDrawer> {
 public:
  explicit CGUISurfaceColorMap(const Objects::IConstCaptureSurface* surface);

  CGUISurfaceColorMapDrawer& GetColorMapDrawer() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
