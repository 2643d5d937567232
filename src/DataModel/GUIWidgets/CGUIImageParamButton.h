#pragma once

#include "DataModel/GUIWidgets/CButtonUserControl.h"
#include "DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "DataModel/GUIWidgets/TParamPushWidget.h"
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. "IMAGE_PARAM_BUTTON": a parameter button that shows the
// position as a frame of the state's film strip. Starts with two frames and
// two positions ("images_count" absent); the builder sets the frames, then
// the configuration, fills the pictures and calls UpdateSize on the graphics.
class CGUIImageParamButton : public TParamPushWidget<CParamKnobGraphics, CButtonUserControl> {
 public:
  explicit CGUIImageParamButton(Objects::ICaptureParam* param);
};

// Windows only. "INVISIBLE_PARAM_BUTTON": the same button drawing nothing,
// hit over its whole rectangle (the builder sizes the graphics); the
// parameter's own positions unless "positions_count" is given.
class CGUIInvisibleParamButton : public TParamPushWidget<Graphics::C2DEmptyGraphics, CButtonUserControl> {
 public:
  explicit CGUIInvisibleParamButton(Objects::ICaptureParam* param);
};

}  // namespace Vexa::DataModel::GUIWidgets
