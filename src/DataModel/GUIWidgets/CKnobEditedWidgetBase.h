#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the widgets edited like a knob (the film-strip
// knob, the parameter text control): a control on a writable parameter (not
// owned; null binds the placeholder), the pushable state, and the knob's
// mouse and keyboard controls (drag, wheel and keys; see
// CParamKnobMouseControl, CParamKnobKeyboardControl). It takes the focus when
// the mouse enters it. The derived widget owns and connects its graphics.
// GUI thread only.
class CKnobEditedWidgetBase : public GUI::CLightWidget {
 public:
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }

  // Both controls' pixel ranges.
  void SetPixelRange(int n);
  // Horizontal drags count to the right instead of upward.
  void SetHorizontal(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

 protected:
  explicit CKnobEditedWidgetBase(Objects::ICaptureParam* param);

  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
  CParamKnobMouseControl m_mouseControl;
  CParamKnobKeyboardControl m_keyboardControl;
};

}  // namespace Vexa::DataModel::GUIWidgets
