/*
 * Switches mouse sensitivity off for the colour map widget, then connects its drawer.
 */
#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Vexa::DataModel::GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(const Objects::IConstCaptureSurface* surface)
    : TViewerLightWidget(surface) {
  SetMouseSensitive(false);
  ConnectGraphics();
}

}  // namespace Vexa::DataModel::GUIWidgets
