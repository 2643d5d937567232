#pragma once

#include "Core/TCommand.h"
#include "DataModel/GUIWidgets/CImageJoystickGraphics.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/CXYZPadWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The joystick ("XYZ_IMAGE_PARAM_JOYSTICK"): a thumb picture
// over a rectangle showing X across and Y up (see CImageJoystickGraphics),
// edited with the scratch pad's controls on three writable parameters (not
// owned; null binds the placeholder); the wheel moves Z, which is not shown.
// The X and Y pixel ranges follow the thumb's travel (W - 2 h_margin and
// H - 2 v_margin, never below 0) at every size and margin change, so the
// thumb follows the mouse; a margin past half the size leaves that axis
// undraggable. Only the thumb takes the mouse. GUI thread only.
class CGUIImageParamJoystick : public CXYZPadWidgetBase {
 public:
  CGUIImageParamJoystick(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* z);
  ~CGUIImageParamJoystick() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  // The X and Y ranges of both controls from the graphics' size and margins.
  void UpdatePixelRanges();

  CPushableWidgetState& GetWidgetState() { return m_state; }
  CImageJoystickGraphics& GetJoystickGraphics() { return m_graphics; }

 private:
  CPushableWidgetState m_state;
  CImageJoystickGraphics m_graphics;
  Core::TCommand<CGUIImageParamJoystick> m_rangeCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
