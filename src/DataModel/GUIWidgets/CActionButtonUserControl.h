#pragma once

#include <memory>

#include "Core/TConnectablePointer.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/Objects/IAction.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"
#include "GUI/IWidgetBase.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The user control of the action buttons: runs the holder's
// current action on a left release over the widget (drawn up first) and on
// a Return release; twice for a double click; never on a release outside.
// The action may destroy the widget (a menu's modal loop lets anything run),
// so nothing of this control is touched after an action ran on a control
// that is gone. Widget, holder and state are borrowed. GUI thread only.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
 public:
  CActionButtonUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                           GUI::IWidgetBase& widget, Core::TConnectablePointer<Objects::IConstAction>& action,
                           CPushableWidgetState& state);
  ~CActionButtonUserControl() override;
  CActionButtonUserControl(const CActionButtonUserControl&) = delete;
  CActionButtonUserControl& operator=(const CActionButtonUserControl&) = delete;

  // Drops a press the disabled widget will not see released.
  void CancelPress();

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnMouseEnter(const GUI::IMouseEvent& event) override;
  void OnMouseLeave(const GUI::IEvent& event) override;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  bool WantsKey(const GUI::IKeyEvent& event) override;

 private:
  bool IsStatePushed() const { return m_state.GetValue() == PushableWidget::ePushed; }
  // Runs the current action; false when this control was destroyed meanwhile.
  bool RunAction();
  // The release of a press: up, then the action when run; false when gone.
  bool Release(bool run);

  GUI::IWidgetBase& m_widget;
  bool m_wasPushedWhenLeft;
  Core::TConnectablePointer<Objects::IConstAction>& m_action;
  CPushableWidgetState& m_state;
  std::shared_ptr<bool> m_alive;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
