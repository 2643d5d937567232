#pragma once

#include "DataModel/GUIWidgets/TWidgetStateValue.h"

namespace Vexa::DataModel::GUIWidgets {

namespace PushableWidget {
// The visual state of a widget the user presses; also the catalog slot of
// its state picture.
enum EStateValue { eDisabled = 0, eNormal = 1, eFocus = 2, eHover = 3, ePushed = 4 };
}  // namespace PushableWidget

// Windows only. The state value of a pressable widget (not owned, must
// outlive it; the widget owns the state as a member built after its base):
// follows the widget's visual state and adds the pushed flag that the
// widget's user control drives. Disabled beats pushed, pushed beats hover,
// hover beats focus. The value notifies only when it changes. GUI thread only.
class CPushableWidgetState : public TWidgetStateValue<PushableWidget::EStateValue> {
 public:
  explicit CPushableWidgetState(GUI::ILightWidget& widget);

  // Recomputes the value from the widget and the pushed flag.
  void Update() override;

  // Stores the flag and updates, only when it differs.
  void SetPushed(bool pushed);
  bool IsPushed() const { return m_pushed; }

 private:
  bool m_pushed;
};

}  // namespace Vexa::DataModel::GUIWidgets
