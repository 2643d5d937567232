#pragma once

#include "DataModel/GUIWidgets/TGUISkinParamLinearMeterGraphics.h"
#include "GUI/IWidgetBase.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The slider's bar and thumb: four picture slots per set,
// numbered as the widget's own state (0 disabled, 1 normal, 2 focused,
// 3 mouse over), which it follows. GUI thread only.
class CSkinParamLinearSliderGraphics
    : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4,
                                              GUI::IWidgetBase::EWidgetState> {
 public:
  CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer,
                                 const Core::TIConstValue<GUI::IWidgetBase::EWidgetState>& state);

  GUI::IWidgetBase::EWidgetState GetImageIndex(GUI::IWidgetBase::EWidgetState state) const override {
    return state;
  }
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
