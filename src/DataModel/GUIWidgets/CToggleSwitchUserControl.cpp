/*
 * Holds a parameter at 1 while a mouse button or key is down and at 0 otherwise. Presses, releases
 * and disabling all go through SetPushed, which joins the capture, the parameter write and the
 * widget's pushed state. The Hold override leads there too.
 */
#include "DataModel/GUIWidgets/CToggleSwitchUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* innerMouse,
                                                   GUI::IKeyboardTarget* innerKeys, GUI::ILightWidget& widget,
                                                   Controls::CParamControl& control,
                                                   CPushableWidgetState& state)
    : CCapturingUserControl(innerMouse, innerKeys, widget, control, state), m_pushed(false) {}

void CToggleSwitchUserControl::SetPushed(bool pushed) {
  // Repeated key-down events while held end here, which keeps Start and Stop paired. Mouse and
  // keys share the one flag, so with both held the first release lets go.
  if (pushed == m_pushed) return;
  m_pushed = pushed;
  if (pushed) {
    m_pressCapture.Start();
    m_control.SetNormalizedValue(1.f);
  } else {
    m_control.SetNormalizedValue(0.f);
    m_pressCapture.Stop();
  }
  m_state.SetPushed(pushed);
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  SetPushed(true);
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  SetPushed(false);
  // Forgets that the mouse left while pressing, so that coming back after the button is up does
  // not press again.
  m_wasPushedWhenLeft = false;
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnKeyDown(const IKeyEvent& event) {
  if (IsPressKey(event)) SetPushed(true);
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const IKeyEvent& event) {
  if (IsPressKey(event)) SetPushed(false);
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CToggleSwitchUserControl::WantsKey(const IKeyEvent& event) {
  // The same test as in OnKeyDown and OnKeyUp, so each key that works the switch is also claimed.
  if (IsPressKey(event)) return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

void CToggleSwitchUserControl::OnDisabled() {
  // Released as by the button's release: a held switch must not stay down.
  m_wasPushedWhenLeft = false;
  // Does nothing if the switch is already up. Otherwise the 0 is written and the press capture
  // stopped before the base class handles the disabling.
  SetPushed(false);
  CCapturingUserControl::OnDisabled();
}

}  // namespace Vexa::DataModel::GUIWidgets
