#pragma once

#include "Core/TCommand.h"
#include "Core/TConnectablePointer.h"
#include "DataModel/GUIWidgets/CActionButtonUserControl.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/TPushGraphics.h"
#include "DataModel/Objects/IAction.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The composition of the action buttons: a light widget
// owning, in this order, the action holder (the action is not owned and
// must outlive the widget or be replaced first), the state, the graphics,
// the user control and the three commands that follow the action: the
// widget is enabled exactly while the current action is. Replace the action
// with GetActionHolder().Connect. GUI thread only.
template <class TGraphics>
class TActionButtonWidget : public GUI::CLightWidget {
 public:
  explicit TActionButtonWidget(Objects::IConstAction* action)
      : m_action(action),
        m_state(*this),
        m_graphics(TPushGraphics<TGraphics>::Make(nullptr, m_state)),
        m_userControl(&CLightWidget::GetUserMouseTarget(), &CLightWidget::GetUserKeyboardTarget(), *this,
                      m_action, m_state),
        m_attachCommand(this, &TActionButtonWidget::AttachAction),
        m_detachCommand(this, &TActionButtonWidget::DetachAction),
        m_updateCommand(this, &TActionButtonWidget::UpdateEnabled) {
    m_action.GetBeforeChangeEvent().AppendListener(&m_detachCommand);
    m_action.GetAfterChangeEvent().AppendListener(&m_attachCommand);
    ConnectGraphics();
    SetAutoFocus(true);
    AttachAction();
  }
  ~TActionButtonWidget() override {
    DisconnectGraphics();
    m_action.GetAfterChangeEvent().RemoveListener(&m_attachCommand);
    m_action.GetBeforeChangeEvent().RemoveListener(&m_detachCommand);
    DetachAction();
  }

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_userControl; }

  // Listens to the current action's enabled state and copies it.
  void AttachAction() {
    if (Objects::IConstAction* action = m_action.Get())
      action->GetEnableChangedEvent().AppendListener(&m_updateCommand);
    UpdateEnabled();
  }
  // Stops listening to the current action.
  void DetachAction() {
    if (Objects::IConstAction* action = m_action.Get())
      action->GetEnableChangedEvent().RemoveListener(&m_updateCommand);
  }
  // The widget's enabled state := the action's (no action: disabled).
  void UpdateEnabled() {
    const Objects::IConstAction* action = m_action.Get();
    const bool enabled = action && action->IsEnabled();
    Enable(enabled);
    if (!enabled) m_userControl.CancelPress();
  }

  Core::TConnectablePointer<Objects::IConstAction>& GetActionHolder() { return m_action; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  TGraphics& GetWidgetGraphics() { return m_graphics; }
  CActionButtonUserControl& GetUserControl() { return m_userControl; }

 private:
  Core::TConnectablePointer<Objects::IConstAction> m_action;
  CPushableWidgetState m_state;
  TGraphics m_graphics;
  CActionButtonUserControl m_userControl;
  Core::TCommand<TActionButtonWidget> m_attachCommand;
  Core::TCommand<TActionButtonWidget> m_detachCommand;
  Core::TCommand<TActionButtonWidget> m_updateCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
