/*
 * Gives both toggle switches, the pictured and the invisible one, two positions at construction,
 * so that a count applied later replaces them.
 */
#include "DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Objects::ICaptureParam* param)
    : TParamPushWidget(param) {
  GetControl().SetPositionsCount(2);
}

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam* param)
    : TParamPushWidget(param) {
  GetControl().SetPositionsCount(2);
}

}  // namespace Vexa::DataModel::GUIWidgets
