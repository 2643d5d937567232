#include "DataModel/GUIWidgets/CInactiveWidgetState.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TWidgetStateValue(widget, InactiveWidget::eEnabled) {
  Update();
}

void CInactiveWidgetState::Update() {
  SetValue(m_widget.IsEnabled() ? InactiveWidget::eEnabled : InactiveWidget::eDisabled);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
