#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The film-strip knob ("IMAGE_PARAM_KNOB"): a light widget on
// a writable parameter (not owned; null binds the placeholder) that shows
// its position as a frame of the state's picture and edits it by drag,
// wheel and keys (see CParamKnobMouseControl, CParamKnobKeyboardControl).
// It takes the focus when the mouse enters it in an active window. Starts
// with two frames and two positions; the builder then sets the frames,
// fills the pictures and calls GetKnobGraphics().UpdateSize(). GUI thread only.
class CGUIImageParamKnob : public GUI::CLightWidget {
 public:
  explicit CGUIImageParamKnob(Objects::ICaptureParam* param);
  ~CGUIImageParamKnob() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }

  // Both controls' pixel ranges.
  void SetPixelRange(int n);
  // Horizontal drags count to the right instead of upward.
  void SetHorizontal(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
  CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

 private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
  CParamKnobGraphics m_graphics;
  CParamKnobMouseControl m_mouseControl;
  CParamKnobKeyboardControl m_keyboardControl;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
