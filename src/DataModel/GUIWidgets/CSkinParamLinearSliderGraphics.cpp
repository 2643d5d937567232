/*
 * Constructs the slider graphics on the linear meter template and runs UpdateState, then Update,
 * once each before the constructor returns.
 */
#include "DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CSkinParamLinearSliderGraphics::CSkinParamLinearSliderGraphics(
    Controls::IParamViewer& viewer, const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state)
    : TGUISkinParamLinearMeterGraphics(viewer, state) {
  UpdateState();
  Update();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
