/*
 * Derives a two-way visual state from whether the widget is enabled, at construction and again on
 * each Update call.
 */
#include "DataModel/GUIWidgets/CInactiveWidgetState.h"

namespace Vexa::DataModel::GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TWidgetStateValue(widget, InactiveWidget::eEnabled) {
  Update();
}

void CInactiveWidgetState::Update() {
  SetValue(m_widget.IsEnabled() ? InactiveWidget::eEnabled : InactiveWidget::eDisabled);
}

}  // namespace Vexa::DataModel::GUIWidgets
