#pragma once

#include "DataModel/GUIWidgets/CCapturingUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The user control of the parameter buttons: each click (or a
// Return, arrow or page key released) moves the parameter to its next visible
// position, wrapping to the first with loop on. A release outside the widget
// writes nothing; a press dragged out and brought back goes down again with
// a new capture. Alt + click and the right button reset to the default
// inside a capture of their own; "d" resets without one.
class CButtonUserControl : public CCapturingUserControl {
 public:
  CButtonUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                     GUI::ILightWidget& widget, Controls::CParamControl& control,
                     CPushableWidgetState& state);

  // The one place the button goes up or down; advance steps on the way up.
  void SetPushed(bool pushed, bool advance);

  void SetLoop(bool loop) { m_loop = loop; }
  bool GetLoop() const { return m_loop; }

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  bool WantsKey(const GUI::IKeyEvent& event) override;

 protected:
  void OnDisabled() override;
  bool IsHeld() const override { return IsStatePushed(); }
  void Hold(bool held) override { SetPushed(held, false); }

 private:
  void Advance();

  bool m_loop;
};

}  // namespace Vexa::DataModel::GUIWidgets
