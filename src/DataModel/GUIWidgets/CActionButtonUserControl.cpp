/*
 * Turns left-button and Return gestures into the pushed state and runs the current action on
 * release. Both release handlers go through Release, which lifts the button before RunAction. A
 * false result means that this control no longer exists, so the handlers return at once, without
 * touching a member or calling the base class.
 */
#include "DataModel/GUIWidgets/CActionButtonUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* innerMouse,
                                                   GUI::IKeyboardTarget* innerKeys, GUI::IWidgetBase& widget,
                                                   Core::TConnectablePointer<Objects::IConstAction>& action,
                                                   CPushableWidgetState& state)
    : CPushUserControlBase(innerMouse, innerKeys, state), m_widget(widget), m_action(action) {}

void CActionButtonUserControl::CancelPress() {
  // Bypasses Release, so no action runs.
  m_wasPushedWhenLeft = false;
  m_state.SetPushed(false);
}

bool CActionButtonUserControl::RunAction() {
  // The flag is held by a local copy of the shared pointer, so it can still be read after the
  // action has destroyed this control.
  const std::shared_ptr<bool> alive = GetAliveFlag();
  if (Objects::IConstAction* action = m_action.Get()) action->Execute();
  return *alive;
}

bool CActionButtonUserControl::Release(bool run) {
  // A release without a press runs nothing and still reports the control as alive.
  if (!IsStatePushed()) return true;
  m_state.SetPushed(false);
  return !run || RunAction();
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  if (!IsStatePushed()) m_state.SetPushed(true);
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  // The widget is asked, and the member below cleared, before Release, because neither may be
  // there after the action.
  const bool over = m_widget.IsMouseOver();
  m_wasPushedWhenLeft = false;
  if (!Release(over)) return;
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnKeyDown(const IKeyEvent& event) {
  if (event.GetKeyCode() == IKeyEvent::kReturn && !IsStatePushed()) m_state.SetPushed(true);
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const IKeyEvent& event) {
  if (event.GetKeyCode() == IKeyEvent::kReturn && !Release(true)) return;
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CActionButtonUserControl::WantsKey(const IKeyEvent& event) {
  if (event.GetKeyCode() == IKeyEvent::kReturn) return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
