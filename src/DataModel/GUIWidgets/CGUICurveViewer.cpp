#include "DataModel/GUIWidgets/CGUICurveViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUICurveViewer::CGUICurveViewer(const Objects::IConstCaptureCurve* curve) : TViewerLightWidget(curve) {
  ConnectGraphics();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
