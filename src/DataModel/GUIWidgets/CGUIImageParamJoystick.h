#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CImageJoystickGraphics.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The joystick ("XYZ_IMAGE_PARAM_JOYSTICK"): a thumb picture
// over a rectangle showing X across and Y up (see CImageJoystickGraphics),
// edited with the scratch pad's controls on three writable parameters (not
// owned; null binds the placeholder); the wheel moves Z, which is not shown.
// The X and Y pixel ranges follow the thumb's travel (W - 2 h_margin and
// H - 2 v_margin, never below 0) at every size and margin change, so the
// thumb follows the mouse; a margin past half the size leaves that axis
// undraggable. Only the thumb takes the mouse. GUI thread only.
class CGUIImageParamJoystick : public GUI::CLightWidget {
 public:
  CGUIImageParamJoystick(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* z);
  ~CGUIImageParamJoystick() override;

  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }
  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  // Double click and "E" then open nothing.
  void DisableFineEdit();
  // The X and Y ranges of both controls from the graphics' size and margins.
  void UpdatePixelRanges();

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  CImageJoystickGraphics& GetJoystickGraphics() { return m_graphics; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

 private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  CPushableWidgetState m_state;
  CImageJoystickGraphics m_graphics;
  CScratchPadMouseControl m_mouseControl;
  CScratchPadKeyboardControl m_keyboardControl;
  Core::TCommand<CGUIImageParamJoystick> m_rangeCommand;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
