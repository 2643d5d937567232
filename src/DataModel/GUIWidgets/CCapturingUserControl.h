#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/COwnCapture.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"
#include "GUI/ILightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The base of the user controls of the parameter buttons and
// switches: one object with a mouse face and a keyboard face whose inner
// targets (not owned) hear every event after the control's own handling.
// It remembers the captures it started itself and stops them when the widget
// is disabled and when it is destroyed, so a gesture cut short never leaves
// the host inside an edit; a capture someone else started is never stopped
// here. The widget, its control and its state (all borrowed) outlive it.
// GUI thread only.
class CCapturingUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget {
 public:
  CCapturingUserControl(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                        GUI::ILightWidget& widget, Controls::CParamControl& control,
                        CPushableWidgetState& state);
  ~CCapturingUserControl() override;
  CCapturingUserControl(const CCapturingUserControl&) = delete;
  CCapturingUserControl& operator=(const CCapturingUserControl&) = delete;

  // Whether the press or the reset capture this control started still runs.
  bool HasOwnCapture() const { return m_pressCapture.IsStarted() || m_resetCapture.IsStarted(); }

 protected:
  // Return, the arrows and the page keys: the keys that press a button or
  // hold a switch while they are down.
  static bool IsPressKey(const GUI::IKeyEvent& event);
  // The state shows pushed: enabled and its pushed flag set.
  bool IsStatePushed() const { return m_state.GetValue() == PushableWidget::ePushed; }

  GUI::ILightWidget& m_widget;
  Controls::CParamControl& m_control;
  CPushableWidgetState& m_state;
  // The capture of the press (mouse or key) and of the right-button reset.
  COwnCapture m_pressCapture;
  COwnCapture m_resetCapture;

  // The widget was disabled: a disabled widget may never see the release,
  // so the gesture ends here. The base stops the own captures.
  virtual void OnDisabled();

 private:
  void OnEnableChanged();

  Core::TCommand<CCapturingUserControl> m_enableListener;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
