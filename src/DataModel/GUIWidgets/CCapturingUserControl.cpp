/*
 * Ties two captures to the enabled state and the life of a widget. The constructor subscribes to
 * the enable event, a disable reaches the virtual OnDisabled, and the destructor unsubscribes and
 * stops both captures.
 */
#include "DataModel/GUIWidgets/CCapturingUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

CCapturingUserControl::CCapturingUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                                             GUI::ILightWidget& widget, Controls::CParamControl& control,
                                             CPushableWidgetState& state)
    : CPushUserControlBase(innerMouse, innerKeys, state),
      m_widget(widget),
      m_control(control),
      m_pressCapture(control),
      m_resetCapture(control),
      m_enableListener(this, &CCapturingUserControl::OnEnableChanged) {
  m_widget.GetEnableChangedEvent().AppendListener(&m_enableListener);
}

CCapturingUserControl::~CCapturingUserControl() {
  // Unsubscribed first, so that no enable change calls into a control being torn down.
  m_widget.GetEnableChangedEvent().RemoveListener(&m_enableListener);
  m_pressCapture.Stop();
  m_resetCapture.Stop();
}

void CCapturingUserControl::OnEnableChanged() {
  // Enabling does nothing here: a gesture that a disable has ended is not resumed.
  if (!m_widget.IsEnabled()) OnDisabled();
}

void CCapturingUserControl::OnDisabled() {
  m_pressCapture.Stop();
  m_resetCapture.Stop();
}

bool CCapturingUserControl::IsPressKey(const GUI::IKeyEvent& event) {
  return event.GetKeyCode() == GUI::IKeyEvent::kReturn || IsArrowOrPageKey(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
