/*
 * Constructs the linear meter's graphics on a borrowed viewer and state, then runs UpdateState and
 * Update once before the constructor returns.
 */
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(
    Controls::IParamViewer& viewer, const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state) {
  UpdateState();
  Update();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
