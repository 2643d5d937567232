#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/COwnCapture.h"
#include "DataModel/GUIWidgets/CPushUserControlBase.h"
#include "GUI/ILightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the user controls of the parameter buttons and
// switches (see CPushUserControlBase). It remembers the captures it started itself and stops them when the
// widget is disabled and when it is destroyed, so a gesture cut short never leaves the host inside an edit; a
// capture someone else started is never stopped here. The widget, its control and its state (all borrowed)
// outlive it. GUI thread only.
class CCapturingUserControl : public CPushUserControlBase {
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

  GUI::ILightWidget& m_widget;
  Controls::CParamControl& m_control;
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

}  // namespace Vexa::DataModel::GUIWidgets
