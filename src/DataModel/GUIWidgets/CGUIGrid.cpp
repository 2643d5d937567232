/*
 * Builds two grid widgets that differ in where their axis configurations come from: one owns an X
 * and a Y configuration, the other takes both from its curve viewer.
 */
#include "DataModel/GUIWidgets/CGUIGrid.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo)
    : m_xConfig(xInfo), m_yConfig(yInfo), m_graphics(m_xConfig, m_yConfig) {
  ConnectGraphics();
}

CGUIGrid::~CGUIGrid() { DisconnectGraphics(); }

CGUICurveGridViewer::CGUICurveGridViewer(const Objects::IConstCaptureCurve* curve)
    : TViewerLightWidget(curve, SMadeFromViewer(), [](const Controls::CCurveViewer& viewer) {
        return CGridGraphics(viewer.GetXConfigConst(), viewer.GetYConfigConst());
      }) {
  ConnectGraphics();
}

}  // namespace Vexa::DataModel::GUIWidgets
