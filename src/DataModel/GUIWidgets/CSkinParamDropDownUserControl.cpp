/*
 * Puts two reset gestures, a right click and a typed letter, in front of the inner mouse and
 * keyboard targets, which still receive those events.
 */
#include "DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

using GUI::IKeyEvent;

namespace {

// Matches character events only: an event with a real key code fails the first test, whatever
// character it carries.
bool IsResetCharacter(const IKeyEvent& event) {
  return event.GetKeyCode() == IKeyEvent::kNone &&
         (event.GetCharacter() == 'd' || event.GetCharacter() == 'D');
}

}  // namespace

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* innerMouse,
                                                             GUI::IKeyboardTarget* innerKeys,
                                                             Controls::CParamControl& control)
    : GUI::CMouseTarget(innerMouse), GUI::CKeyboardTarget(innerKeys), m_control(control) {}

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event) {
  GUI::CMouseTarget::OnRightClick(event);
  // A capture someone else runs is left to them.
  const bool started = !m_control.IsCaptured();
  if (started) m_control.StartCapture();
  m_control.ResetToDefault();
  if (started) m_control.StopCapture();
}

void CSkinParamDropDownUserControl::OnKeyDown(const IKeyEvent& event) {
  // The reset comes first, so the inner target sees the key with the parameter already reset;
  // OnRightClick works in the opposite order.
  if (IsResetCharacter(event)) m_control.ResetToDefault();
  GUI::CKeyboardTarget::OnKeyDown(event);
}

bool CSkinParamDropDownUserControl::WantsKey(const IKeyEvent& event) {
  // Uses the same test as OnKeyDown, so the keys claimed here are the ones that reset.
  if (IsResetCharacter(event)) return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
