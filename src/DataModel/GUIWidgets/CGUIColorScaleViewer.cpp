#include "DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& info) : TViewerLightWidget(info) {
  SetMouseSensitive(false);
  ConnectGraphics();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
