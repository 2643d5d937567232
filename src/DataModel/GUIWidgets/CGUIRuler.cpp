/*
 * Builds rulers on a parameter's information or on one axis of a curve.
 */
#include "DataModel/GUIWidgets/CGUIRuler.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& info) : TViewerLightWidget(info) { ConnectGraphics(); }

// The graphics refers to a configuration inside the curve viewer, so a callback makes it from the
// viewer.
CGUICurveRuler::CGUICurveRuler(const Objects::IConstCaptureCurve* curve, EAxis axis)
    : TViewerLightWidget(curve, SMadeFromViewer(), [axis](const Controls::CCurveViewer& viewer) {
        return CGUIRulerGraphics(axis == eYAxis ? viewer.GetYConfigConst() : viewer.GetXConfigConst());
      }) {
  m_graphics.SetVertical(axis == eYAxis ? 1 : 0);
  ConnectGraphics();
}

}  // namespace Vexa::DataModel::GUIWidgets
