#include "DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(const Objects::IConstCaptureParam* param)
    : TViewerLightWidget(param, GetState()) {
  ConnectGraphics();
  SetMouseSensitive(false);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
