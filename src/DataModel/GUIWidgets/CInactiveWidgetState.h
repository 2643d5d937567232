#pragma once

#include "DataModel/GUIWidgets/TWidgetStateValue.h"

namespace Vexa::DataModel::GUIWidgets {

namespace InactiveWidget {
// The visual state of a display-only widget; also its picture slot.
enum EStateValue { eDisabled = 0, eEnabled = 1 };
}  // namespace InactiveWidget

// Windows only. The state value of a display-only widget (not owned, must
// outlive it): 1 while the widget is enabled, else 0. GUI thread only.
class CInactiveWidgetState : public TWidgetStateValue<InactiveWidget::EStateValue> {
 public:
  explicit CInactiveWidgetState(GUI::ILightWidget& widget);

  void Update() override;
};

}  // namespace Vexa::DataModel::GUIWidgets
