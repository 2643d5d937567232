#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(const Objects::IConstCaptureSurface* surface)
    : TViewerLightWidget(surface) {
  SetMouseSensitive(false);
  ConnectGraphics();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
