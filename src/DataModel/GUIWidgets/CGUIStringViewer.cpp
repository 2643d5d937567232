#include "DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIStringViewer::CGUIStringViewer(const Objects::IConstCaptureString* text)
    : m_viewer(text), m_drawer(m_viewer) {
  m_drawer.SetTransparent(true);
  ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
