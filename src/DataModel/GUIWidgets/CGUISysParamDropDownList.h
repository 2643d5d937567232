#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamControl.h"
#include "GUI/Widgets/CDropDownListWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A native drop-down list on a parameter (not owned; null binds
// the placeholder parameter), built by the settings panes: item i of n stands
// for the normalized position i / (n - 1). The list shows item
// trunc(v * (n - 1) + 0.5) of the normalized value v; a confirmed selection
// starts the control's capture, the selection change writes its position and
// stops it, a cancelled one stops it. The owner creates the window, adds the
// items (AddString) in the order of the positions and then calls Invalidate
// once. GUI thread only.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase {
 public:
  explicit CGUISysParamDropDownList(Objects::ICaptureParam* param);
  ~CGUISysParamDropDownList() override;

  GUI::Widgets::IDropDownListEventsHandler& GetEventsHandler() override { return m_eventsHandler; }
  // Selects the item of the value (none while the list is empty), then
  // invalidates the window.
  void Invalidate() override;

  Controls::CParamControl& GetControl() { return m_control; }

  class CGUISysParamDropDownListEventsHandler : public GUI::Widgets::IDropDownListEventsHandler {
   public:
    explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& owner) : m_owner(owner) {}
    void OnSelectionConfirmed() override;
    void OnSelectionChanged(int index) override;
    void OnSelectionCancelled() override;

   private:
    CGUISysParamDropDownList& m_owner;
  };

 private:
  Controls::CParamControl m_control;
  CGUISysParamDropDownListEventsHandler m_eventsHandler;
  Core::ICommand* m_pRefreshListener;
};

}  // namespace Vexa::DataModel::GUIWidgets
