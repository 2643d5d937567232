#include "DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : TValue(PushableWidget::eNormal),
      m_listener(this, &CPushableWidgetState::Update),
      m_widget(widget),
      m_pushed(false) {
  m_widget.GetState().GetValueChangedEvent().AppendListener(&m_listener);
  Update();
}

CPushableWidgetState::~CPushableWidgetState() {
  m_widget.GetState().GetValueChangedEvent().RemoveListener(&m_listener);
}

void CPushableWidgetState::Update() {
  PushableWidget::EStateValue value = PushableWidget::eNormal;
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
  if (pushed == m_pushed) return;
  m_pushed = pushed;
  Update();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
