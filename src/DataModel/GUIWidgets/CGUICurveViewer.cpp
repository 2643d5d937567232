#include "DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUICurveViewer::CGUICurveViewer(const Objects::IConstCaptureCurve* curve)
    : m_viewer(curve), m_graphics(m_viewer) {
  ConnectGraphics();
}

CGUICurveViewer::~CGUICurveViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
