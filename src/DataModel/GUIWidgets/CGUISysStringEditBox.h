#pragma once

#include "DataModel/Controls/CStringViewer.h"
#include "DataModel/GUIWidgets/TSysHeldWidget.h"
#include "GUI/Widgets/CTextEditBoxBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A native edit box on a string object (not owned; null binds
// the placeholder string): "TEXT_EDIT_BOX" and the string fine-edit dialog.
// Live update stays on, so every change of the typed text writes the
// string; an edit runs as one capture from focus gain to Return (which
// starts the next) or focus loss. A string changed elsewhere replaces the
// text in the box. The skin builder turns live update off unless
// "change_on_type" says "true". GUI thread only.
class CGUISysStringEditBox : public TSysHeldWidget<Controls::CStringControl, GUI::Widgets::CTextEditBoxBase> {
 public:
  explicit CGUISysStringEditBox(Objects::ICaptureString* text) : TSysHeldWidget(text) { SetLiveUpdate(true); }

  // For re-binding (Connect).
  Controls::CStringControl& GetStringControl() { return GetHeld(); }
};

}  // namespace Vexa::DataModel::GUIWidgets
