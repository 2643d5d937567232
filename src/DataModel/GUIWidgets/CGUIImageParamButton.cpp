#include "DataModel/GUIWidgets/CGUIImageParamButton.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Objects::ICaptureParam* param) : TParamPushWidget(param) {
  GetWidgetGraphics().SetImagesCount(2);
}

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Objects::ICaptureParam* param) : TParamPushWidget(param) {}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
