#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(const Objects::IConstCaptureSurface* surface)
    : m_viewer(surface), m_drawer(m_viewer) {
  SetMouseSensitive(false);
  ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
