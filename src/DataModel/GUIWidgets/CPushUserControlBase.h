#pragma once

#include <memory>

#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the user controls that are pressed (parameter
// buttons, toggle switches, action buttons): one object with a mouse face and
// a keyboard face whose inner targets (not owned) hear every event after the
// control's own handling. A press held when the mouse leaves the widget is
// given up and taken up again when the mouse comes back; a double click is a
// press and a release. The derived control says what holding means (IsHeld,
// Hold). The state (borrowed) outlives it. GUI thread only.
class CPushUserControlBase : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
 public:
  ~CPushUserControlBase() override;
  CPushUserControlBase(const CPushUserControlBase&) = delete;
  CPushUserControlBase& operator=(const CPushUserControlBase&) = delete;

  // Left button down and up, then the inner target's double click, unless
  // the release destroyed this control (an action may).
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnMouseEnter(const GUI::IMouseEvent& event) override;
  void OnMouseLeave(const GUI::IEvent& event) override;

 protected:
  CPushUserControlBase(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                       CPushableWidgetState& state);

  // Whether a press is held now.
  virtual bool IsHeld() const = 0;
  // Takes the press up or gives it up as the mouse comes back or leaves:
  // no step and no action; nothing when it already is so.
  virtual void Hold(bool held) = 0;

  // The state shows pushed: enabled and its pushed flag set.
  bool IsStatePushed() const { return m_state.GetValue() == PushableWidget::ePushed; }
  // Set false when this control is destroyed: a caller that ran something
  // which may destroy it keeps a copy and looks before touching the control.
  const std::shared_ptr<bool>& GetAliveFlag() const { return m_alive; }

  CPushableWidgetState& m_state;
  // The press was held when the mouse left; a release outside clears it.
  bool m_wasPushedWhenLeft;

 private:
  std::shared_ptr<bool> m_alive;
};

}  // namespace Vexa::DataModel::GUIWidgets
