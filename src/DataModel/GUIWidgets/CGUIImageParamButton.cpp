/*
 * Binds each button to its parameter; the picture button also starts with two frames until another
 * count is set.
 */
#include "DataModel/GUIWidgets/CGUIImageParamButton.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Objects::ICaptureParam* param) : TParamPushWidget(param) {
  GetWidgetGraphics().SetImagesCount(2);
}

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Objects::ICaptureParam* param) : TParamPushWidget(param) {}

}  // namespace Vexa::DataModel::GUIWidgets
