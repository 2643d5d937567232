/*
 * Builds a mouse-insensitive legend widget and connects the scale graphics that its base class
 * holds.
 */
#include "DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& info) : TViewerLightWidget(info) {
  SetMouseSensitive(false);
  ConnectGraphics();
}

}  // namespace Vexa::DataModel::GUIWidgets
