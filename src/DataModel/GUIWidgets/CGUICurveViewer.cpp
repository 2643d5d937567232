/*
 * Hands the curve to the base's viewer, then connects the graphics drawing it.
 */
#include "DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Vexa::DataModel::GUIWidgets {

CGUICurveViewer::CGUICurveViewer(const Objects::IConstCaptureCurve* curve) : TViewerLightWidget(curve) {
  ConnectGraphics();
}

}  // namespace Vexa::DataModel::GUIWidgets
