#pragma once

#include "DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "GUI/IWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

// The slider's picture slot of a widget state: the state itself.
inline GUI::IWidgetBase::EWidgetState LinearSliderImageIndex(GUI::IWidgetBase::EWidgetState state) {
  return state;
}

// Windows only. The slider's bar and thumb: four picture slots per set,
// numbered as the widget's own state (0 disabled, 1 normal, 2 focused,
// 3 mouse over), which it follows. GUI thread only.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4,
                                              GUI::IWidgetBase::EWidgetState, &LinearSliderImageIndex> {
 public:
  // (viewer, state): both borrowed.
  using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
