/*
 * Maps presses, releases and resets onto a parameter control. Going down starts the press capture
 * and shows the state as pushed; going up moves the parameter one position and only then stops the
 * capture, so the change falls within the edit. Mouse and key releases share SetPushed for this,
 * and repeat the stop and the lift afterwards without a condition.
 */
#include "DataModel/GUIWidgets/CButtonUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

using GUI::IKeyEvent;

namespace {

// The reset arrives as a character without a key code, and only the lower-case letter matches.
bool IsResetCharacter(const IKeyEvent& event) {
  return event.GetKeyCode() == IKeyEvent::kNone && event.GetCharacter() == 'd';
}

}  // namespace

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                                       GUI::ILightWidget& widget, Controls::CParamControl& control,
                                       CPushableWidgetState& state)
    : CCapturingUserControl(innerMouse, innerKeys, widget, control, state), m_loop(true) {}

void CButtonUserControl::Advance() {
  // A continuous parameter reports -1 positions: no step.
  const int n = static_cast<int>(m_control.GetVisiblePositionsCount());
  if (n <= 1) return;
  // Rounds to the nearest position: with n = 5 a value of 0.5 gives int(2.5) = 2, so 3 / 4 = 0.75
  // is written. At 1.0 the index is 4, the last, and the value goes to 0 with loop on or stays as
  // it is.
  const int i = static_cast<int>(m_control.GetNormalizedValue() * static_cast<float>(n - 1) + 0.5f);
  if (n - 1 > i)
    m_control.SetNormalizedValue(static_cast<float>(i + 1) / static_cast<float>(n - 1));
  else if (m_loop)
    m_control.SetNormalizedValue(0.f);
}

void CButtonUserControl::SetPushed(bool pushed, bool advance) {
  if (pushed == IsStatePushed()) return;
  if (pushed) {
    m_pressCapture.Start();
  } else {
    // The step has to come before Stop, or it would be written outside the press capture.
    if (advance) Advance();
    m_pressCapture.Stop();
  }
  m_state.SetPushed(pushed);
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  // Alt resets without pushing the button, so if it was up, the release that follows finds nothing
  // pushed and does not step.
  if (event.IsModifierDown(GUI::kModifierAlt)) {
    COwnCapture reset(m_control);
    reset.Start();
    m_control.ResetToDefault();
    reset.Stop();
  } else if (!IsStatePushed()) {
    m_pressCapture.Start();
    m_state.SetPushed(true);
  }
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  SetPushed(false, m_widget.IsMouseOver());
  // Disabled while held, the state no longer shows pushed and SetPushed did
  // nothing: the press still ends here.
  m_pressCapture.Stop();
  m_state.SetPushed(false);
  m_wasPushedWhenLeft = false;
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event) {
  // This capture stays open until the right button goes up, or until OnDisabled ends it.
  m_resetCapture.Start();
  m_control.ResetToDefault();
  GUI::CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event) {
  m_resetCapture.Stop();
  GUI::CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnKeyDown(const IKeyEvent& event) {
  if (IsResetCharacter(event)) {
    m_control.ResetToDefault();
  } else if (IsPressKey(event)) {
    // A repeated key-down finds the state already pushed and does not start the capture again.
    if (!IsStatePushed()) m_pressCapture.Start();
    m_state.SetPushed(true);
  }
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const IKeyEvent& event) {
  if (IsPressKey(event)) {
    // A key has no position to test against the widget, so its release steps whenever the state
    // still shows pushed.
    SetPushed(false, true);
    m_pressCapture.Stop();
    m_state.SetPushed(false);
  }
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CButtonUserControl::WantsKey(const IKeyEvent& event) {
  if (IsResetCharacter(event) || IsPressKey(event)) return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

void CButtonUserControl::OnDisabled() {
  // Up without a step: the state shows disabled, so SetPushed would not act.
  CCapturingUserControl::OnDisabled();
  m_wasPushedWhenLeft = false;
  m_state.SetPushed(false);
}

}  // namespace Vexa::DataModel::GUIWidgets
