#include "DataModel/GUIWidgets/CCapturingUserControl.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CCapturingUserControl::CCapturingUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                                             GUI::ILightWidget& widget, Controls::CParamControl& control,
                                             CPushableWidgetState& state)
    : GUI::CMouseTarget(innerMouse),
      GUI::CKeyboardTarget(innerKeys),
      m_widget(widget),
      m_control(control),
      m_state(state),
      m_pressCapture(false),
      m_resetCapture(false),
      m_enableListener(this, &CCapturingUserControl::OnEnableChanged) {
  m_widget.GetEnableChangedEvent().AppendListener(&m_enableListener);
}

CCapturingUserControl::~CCapturingUserControl() {
  m_widget.GetEnableChangedEvent().RemoveListener(&m_enableListener);
  StopOwnCapture(m_pressCapture);
  StopOwnCapture(m_resetCapture);
}

void CCapturingUserControl::StartOwnCapture(bool& started) {
  if (m_control.IsCaptured()) return;
  m_control.StartCapture();
  started = true;
}

void CCapturingUserControl::StopOwnCapture(bool& started) {
  if (!started) return;
  started = false;
  m_control.StopCapture();
}

void CCapturingUserControl::OnEnableChanged() {
  if (!m_widget.IsEnabled()) OnDisabled();
}

void CCapturingUserControl::OnDisabled() {
  StopOwnCapture(m_pressCapture);
  StopOwnCapture(m_resetCapture);
}

bool CCapturingUserControl::IsPressKey(const GUI::IKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case GUI::IKeyEvent::kReturn:
    case GUI::IKeyEvent::kUp:
    case GUI::IKeyEvent::kDown:
    case GUI::IKeyEvent::kLeft:
    case GUI::IKeyEvent::kRight:
    case GUI::IKeyEvent::kPageUp:
    case GUI::IKeyEvent::kPageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
