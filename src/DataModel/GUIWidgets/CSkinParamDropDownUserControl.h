#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Sits in front of a menu button's action button control
// (its inner targets) and resets the parameter to its default: a right
// click inside a capture of its own (after passing the click on), "d" or
// "D" without one. The control (borrowed) outlives it. GUI thread only.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
 public:
  CSkinParamDropDownUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                                Controls::CParamControl& control);

  void OnRightClick(const GUI::IMouseEvent& event) override;
  void OnKeyDown(const GUI::IKeyEvent& event) override;
  bool WantsKey(const GUI::IKeyEvent& event) override;

 private:
  Controls::CParamControl& m_control;
};

}  // namespace Vexa::DataModel::GUIWidgets
