#pragma once

#include "Core/TConnectablePointer.h"
#include "DataModel/GUIWidgets/CPushUserControlBase.h"
#include "DataModel/Objects/IAction.h"
#include "GUI/IWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The user control of the action buttons: runs the holder's
// current action on a left release over the widget (drawn up first) and on
// a Return release; twice for a double click; never on a release outside.
// The action may destroy the widget (a menu's modal loop lets anything run),
// so nothing of this control is touched after an action ran on a control
// that is gone. Widget, holder and state are borrowed. GUI thread only.
class CActionButtonUserControl : public CPushUserControlBase {
 public:
  CActionButtonUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                           GUI::IWidgetBase& widget, Core::TConnectablePointer<Objects::IConstAction>& action,
                           CPushableWidgetState& state);

  // Drops a press the disabled widget will not see released.
  void CancelPress();

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  bool WantsKey(const GUI::IKeyEvent& event) override;

 protected:
  bool IsHeld() const override { return IsStatePushed(); }
  void Hold(bool held) override {
    if (held != IsStatePushed()) m_state.SetPushed(held);
  }

 private:
  // Runs the current action; false when this control was destroyed meanwhile.
  bool RunAction();
  // The release of a press: up, then the action when run; false when gone.
  bool Release(bool run);

  GUI::IWidgetBase& m_widget;
  Core::TConnectablePointer<Objects::IConstAction>& m_action;
};

}  // namespace Vexa::DataModel::GUIWidgets
