#pragma once

#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "GUI/IWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

// The linear meter's picture slot of a widget state: any enabled state shows
// the enabled slot.
inline InactiveWidget::EStateValue LinearMeterImageIndex(GUI::IWidgetBase::EWidgetState state) {
  return state != GUI::IWidgetBase::kDisabled ? InactiveWidget::eEnabled : InactiveWidget::eDisabled;
}

// Windows only. The linear meter's bar and thumb: two picture slots per
// set (0 disabled, 1 enabled); any enabled state of the widget, focused or
// under the mouse, shows slot 1. GUI thread only.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, 2, GUI::IWidgetBase::EWidgetState,
                                              &LinearMeterImageIndex> {
 public:
  // (viewer, state): both borrowed.
  using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
