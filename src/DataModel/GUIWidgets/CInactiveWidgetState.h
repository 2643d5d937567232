#pragma once

#include "Core/CEventProvider.h"
#include "Core/IUpdate.h"
#include "Core/TCommand.h"
#include "Core/TValue.h"
#include "GUI/ILightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

namespace InactiveWidget {
// The visual state of a display-only widget; also its picture slot.
enum EStateValue { eDisabled = 0, eEnabled = 1 };
}  // namespace InactiveWidget

// Windows only. The state value of a display-only widget (not owned, must
// outlive it): 1 while the widget is enabled, else 0. GUI thread only.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public virtual Core::IUpdate {
 public:
  explicit CInactiveWidgetState(GUI::ILightWidget& widget);
  ~CInactiveWidgetState() override;
  CInactiveWidgetState(const CInactiveWidgetState&) = delete;
  CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;

  void Update() override;

 private:
  Core::TCommand<CInactiveWidgetState> m_listener;
  GUI::ILightWidget& m_widget;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
