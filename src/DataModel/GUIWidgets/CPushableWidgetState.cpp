/*
 * Reduces the widget's flags and the pushed flag to one visual state, where the first test that
 * holds wins.
 */
#include "DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Vexa::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : TWidgetStateValue(widget, PushableWidget::eNormal), m_pushed(false) {
  Update();
}

void CPushableWidgetState::Update() {
  PushableWidget::EStateValue value = PushableWidget::eNormal;
  // A disabled widget with m_pushed set gives eDisabled, but the flag is kept, so an Update after
  // enabling gives ePushed.
  if (!m_widget.IsEnabled())
    value = PushableWidget::eDisabled;
  else if (m_pushed)
    value = PushableWidget::ePushed;
  else if (m_widget.IsMouseOver())
    value = PushableWidget::eHover;
  else if (m_widget.HasFocus())
    value = PushableWidget::eFocus;
  SetValue(value);
}

void CPushableWidgetState::SetPushed(bool pushed) {
  // An unchanged flag skips the recomputation.
  if (pushed == m_pushed) return;
  m_pushed = pushed;
  Update();
}

}  // namespace Vexa::DataModel::GUIWidgets
