/*
 * Makes the text drawer transparent, then connects it to the widget through the base class.
 */
#include "DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(const Objects::IConstCaptureString* text) : TViewerLightWidget(text) {
  m_graphics.SetTransparent(true);
  ConnectGraphics();
}

}  // namespace Vexa::DataModel::GUIWidgets
