#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamControl.h"
#include "GUI/Widgets/CCheckBoxBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A native check box on a parameter (not owned; null binds the
// placeholder parameter), built by the settings panes: the mark is set while
// the normalized value is strictly above one half, and a click writes the
// current position once more and then 1 (checked) or 0 inside one capture.
// The owner creates the window (IChildCreate) and places it. GUI thread only.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase {
 public:
  explicit CGUISysParamCheckBox(Objects::ICaptureParam* param);
  ~CGUISysParamCheckBox() override;

  GUI::IButtonEventsHandler& GetEventsHandler() override { return m_eventsHandler; }
  // Brings the mark in line with the value (BM_GETCHECK, BM_SETCHECK when
  // they differ), then invalidates the window.
  void Invalidate() override;

  Controls::CParamControl& GetControl() { return m_control; }

  // Runs after the native box toggled its mark.
  class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler {
   public:
    explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& owner) : m_owner(owner) {}
    void OnClick() override;

   private:
    CGUISysParamCheckBox& m_owner;
  };

 private:
  Controls::CParamControl m_control;
  Core::TCommand<CGUISysParamCheckBox> m_refreshListener;
  CGUISysParamCheckBoxEventsHandler m_eventsHandler;
};

}  // namespace Vexa::DataModel::GUIWidgets
