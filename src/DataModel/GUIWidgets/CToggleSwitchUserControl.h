#pragma once

#include "DataModel/GUIWidgets/CCapturingUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The user control of the toggle switches: a momentary switch
// that holds the parameter at normalized 1 while the left button (or Return,
// an arrow or a page key) holds it and puts it back to 0 on the release,
// wherever the mouse is; both writes lie inside one capture. Dragging out
// releases, coming back while held presses again. The right button and
// characters do nothing.
class CToggleSwitchUserControl : public CCapturingUserControl {
 public:
  CToggleSwitchUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                           GUI::ILightWidget& widget, Controls::CParamControl& control,
                           CPushableWidgetState& state);

  // The one place the switch changes; decided by its own pushed flag.
  void SetPushed(bool pushed);
  bool IsPushed() const { return m_pushed; }

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  bool WantsKey(const GUI::IKeyEvent& event) override;

 protected:
  void OnDisabled() override;
  bool IsHeld() const override { return m_pushed; }
  void Hold(bool held) override { SetPushed(held); }

 private:
  bool m_pushed;
};

}  // namespace Vexa::DataModel::GUIWidgets
