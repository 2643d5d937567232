#include "DataModel/GUIWidgets/CGUIGrid.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo)
    : m_xConfig(xInfo), m_yConfig(yInfo), m_graphics(m_xConfig, m_yConfig) {
  ConnectGraphics();
}

CGUIGrid::~CGUIGrid() { DisconnectGraphics(); }

CGUICurveGridViewer::CGUICurveGridViewer(const Objects::IConstCaptureCurve* curve)
    : m_viewer(curve), m_graphics(m_viewer.GetXConfigConst(), m_viewer.GetYConfigConst()) {
  ConnectGraphics();
}

CGUICurveGridViewer::~CGUICurveGridViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
