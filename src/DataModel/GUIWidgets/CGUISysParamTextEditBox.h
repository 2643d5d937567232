#pragma once

#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/GUIWidgets/TSysHeldWidget.h"
#include "GUI/Widgets/CTextEditBoxBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A native edit box in which a parameter (not owned; null binds
// the placeholder parameter) is typed as text ("PARAM_TEXT_EDIT_BOX", the
// settings panes, the parameter fine-edit dialog). Typing changes nothing
// until Return or the focus leaving commits the text, which the text control
// reads as a number; the box then shows the formatted value again. A value
// moved elsewhere replaces the text in the box. GUI thread only.
class CGUISysParamTextEditBox
    : public TSysHeldWidget<Controls::CParamTextControl, GUI::Widgets::CTextEditBoxBase> {
 public:
  explicit CGUISysParamTextEditBox(Objects::ICaptureParam* param) : TSysHeldWidget(param) {
    SetLiveUpdate(false);
  }

  // For re-binding (Connect) and the converter's settings.
  Controls::CParamTextControl& GetTextControl() { return GetHeld(); }
};

}  // namespace Vexa::DataModel::GUIWidgets
