/*
 * Connects the pad's empty drawing for its lifetime and passes each axis's pixel range to both the
 * mouse and the keyboard control, so that the two halves share one setting. The getters read back
 * only the mouse control's value.
 */
#include "DataModel/GUIWidgets/CParamScratchPad.h"

#include <climits>

namespace Vexa::DataModel::GUIWidgets {

namespace {
// A range of INT_MAX is kept as the float 2^31, beyond int: saturate rather
// than convert out of range.
int Rounded(float range) {
  const float rounded = range + 0.5f;
  // The bounds differ on purpose: 2147483648 is one more than INT_MAX and must be caught, while
  // -2147483648 is INT_MIN itself and still converts.
  if (rounded >= 2147483648.f) return INT_MAX;
  if (rounded < -2147483648.f) return INT_MIN;
  return static_cast<int>(rounded);
}
}  // namespace

CParamScratchPad::CParamScratchPad(Objects::ICaptureParam* x, Objects::ICaptureParam* y,
                                   Objects::ICaptureParam* z)
    : CXYZPadWidgetBase(x, y, z) {
  // Done in this body because m_graphics is built only after the base constructor has finished.
  ConnectGraphics();
}

// The body runs before m_graphics is destroyed, so the drawing is disconnected while it still
// exists.
CParamScratchPad::~CParamScratchPad() { DisconnectGraphics(); }

void CParamScratchPad::SetXPixelRange(int range) {
  m_mouseControl.SetXPixelRange(static_cast<float>(range));
  m_keyboardControl.SetXPixelRange(static_cast<float>(range));
}

void CParamScratchPad::SetYPixelRange(int range) {
  m_mouseControl.SetYPixelRange(static_cast<float>(range));
  m_keyboardControl.SetYPixelRange(static_cast<float>(range));
}

void CParamScratchPad::SetZPixelRange(int range) {
  m_mouseControl.SetZPixelRange(static_cast<float>(range));
  m_keyboardControl.SetZPixelRange(static_cast<float>(range));
}

int CParamScratchPad::GetXPixelRange() const { return Rounded(m_mouseControl.GetXPixelRange()); }
int CParamScratchPad::GetYPixelRange() const { return Rounded(m_mouseControl.GetYPixelRange()); }
int CParamScratchPad::GetZPixelRange() const { return Rounded(m_mouseControl.GetZPixelRange()); }

}  // namespace Vexa::DataModel::GUIWidgets
