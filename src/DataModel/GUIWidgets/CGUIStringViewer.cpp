#include "DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIStringViewer::CGUIStringViewer(const Objects::IConstCaptureString* text) : TViewerLightWidget(text) {
  m_graphics.SetTransparent(true);
  ConnectGraphics();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
