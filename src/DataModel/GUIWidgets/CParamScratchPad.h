#pragma once

#include "DataModel/GUIWidgets/CXYZPadWidgetBase.h"
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The invisible scratch pad ("XYZ_PARAM_SCRATCH_PAD"): a
// rectangle, hit everywhere, that edits up to three writable parameters (not
// owned; null binds the placeholder): dragging moves X with the horizontal
// and Y with the vertical motion, the wheel and "+" / "-" move Z, a right
// click or Alt + click resets all three, a double click or "E" opens Z's
// fine-edit dialog (see CScratchPadMouseControl, CScratchPadKeyboardControl).
// It takes the focus when the mouse enters it. The builder binds the
// controls, sets the size and the pixel ranges, and calls DisableFineEdit
// when no Z parameter is named. GUI thread only.
class CParamScratchPad : public CXYZPadWidgetBase {
 public:
  CParamScratchPad(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* z);
  ~CParamScratchPad() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  // The axis's range in both controls; not clamped.
  void SetXPixelRange(int range);
  void SetYPixelRange(int range);
  void SetZPixelRange(int range);
  // The mouse control's range, rounded.
  int GetXPixelRange() const;
  int GetYPixelRange() const;
  int GetZPixelRange() const;

 private:
  Graphics::C2DEmptyGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
