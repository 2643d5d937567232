/*
 * Builds a display-only meter by connecting its graphics and turning mouse sensitivity off.
 */
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(const Objects::IConstCaptureParam* param)
    : TViewerLightWidget(param, GetState()) {
  ConnectGraphics();
  SetMouseSensitive(false);
}

}  // namespace Vexa::DataModel::GUIWidgets
