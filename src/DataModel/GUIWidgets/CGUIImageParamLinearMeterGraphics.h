#pragma once

#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "GUI/IWidgetBase.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The linear meter's bar and thumb: two picture slots per
// set (0 disabled, 1 enabled); any enabled state of the widget, focused or
// under the mouse, shows slot 1. GUI thread only.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2,
                                              GUI::IWidgetBase::EWidgetState> {
 public:
  CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                    const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

  InactiveWidget::EStateValue GetImageIndex(GUI::IWidgetBase::EWidgetState state) const override {
    return state != GUI::IWidgetBase::kDisabled ? InactiveWidget::eEnabled : InactiveWidget::eDisabled;
  }
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
