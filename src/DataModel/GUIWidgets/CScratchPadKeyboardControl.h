#pragma once

#include "DataModel/GUIWidgets/CScratchPadAxes.h"
#include "GUI/CKeyboardTarget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The keyboard half of a scratch pad's (and a joystick's)
// editing of X, Y and Z. Shift held is fine mode of all three at every key
// down and up. With r the repeat count:
//
//   Up / Down                 Y by +r / -r steps (range Y)
//   Right / Left              X by +r / -r steps (range X)
//   Page Up / Page Down       Y by +r / -r pages (page steps of Y)
//   "+" / "-"                 Z up / down in value (the count flipped when
//                             Z is reversed), inside its own capture
//   "D", "d"                  X, Y and Z reset to default, without capture
//   "E", "e"                  the fine-edit dialog of Z at the centre of the
//                             widget (the one opened before goes), unless
//                             DisableFineEdit was called
//
// Characters count only in character messages (key code kNone). A moving
// key starts the capture of its control, unless one runs; the release of
// any key in the table stops the captures this control started. Every event
// goes on to the next target (not owned) afterwards. GUI thread only.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget, public CScratchPadAxes {
 public:
  CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                             Controls::IParamControl& x, Controls::IParamControl& y,
                             Controls::IParamControl& z);
  CScratchPadKeyboardControl(const CScratchPadKeyboardControl&) = delete;
  CScratchPadKeyboardControl& operator=(const CScratchPadKeyboardControl&) = delete;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  // The keys of the table above; for any other the next target's answer.
  bool WantsKey(const GUI::IKeyEvent& event) override;

 private:
  void OpenDialog();
};

}  // namespace Vexa::DataModel::GUIWidgets
