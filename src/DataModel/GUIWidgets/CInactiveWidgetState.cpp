#include "DataModel/GUIWidgets/CInactiveWidgetState.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TValue(InactiveWidget::eEnabled), m_listener(this, &CInactiveWidgetState::Update), m_widget(widget) {
  m_widget.GetState().GetValueChangedEvent().AppendListener(&m_listener);
  Update();
}

CInactiveWidgetState::~CInactiveWidgetState() {
  m_widget.GetState().GetValueChangedEvent().RemoveListener(&m_listener);
}

void CInactiveWidgetState::Update() {
  SetValue(m_widget.IsEnabled() ? InactiveWidget::eEnabled : InactiveWidget::eDisabled);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
