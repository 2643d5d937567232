#include "DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Objects::ICaptureParam* param)
    : TParamPushWidget(param) {
  GetControl().SetPositionsCount(2);
}

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam* param)
    : TParamPushWidget(param) {
  GetControl().SetPositionsCount(2);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
