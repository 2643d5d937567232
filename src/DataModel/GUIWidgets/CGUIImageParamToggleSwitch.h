#pragma once

#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "DataModel/GUIWidgets/CToggleSwitchUserControl.h"
#include "DataModel/GUIWidgets/TParamPushWidget.h"
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. "IMAGE_PARAM_TOGGLE_SWITCH": a momentary switch showing one
// picture per state. Two positions from construction; "positions_count",
// applied afterwards, overrides them.
class CGUIImageParamToggleSwitch
    : public TParamPushWidget<CPushableImageWidgetGraphics, CToggleSwitchUserControl> {
 public:
  explicit CGUIImageParamToggleSwitch(Objects::ICaptureParam* param);
};

// Windows only. "INVISIBLE_PARAM_TOGGLE_SWITCH": the same switch drawing
// nothing, hit over its whole rectangle.
class CGUIInvisibleParamToggleSwitch
    : public TParamPushWidget<Graphics::C2DEmptyGraphics, CToggleSwitchUserControl> {
 public:
  explicit CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam* param);
};

}  // namespace Vexa::DataModel::GUIWidgets
