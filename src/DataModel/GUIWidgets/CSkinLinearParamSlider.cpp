/*
 * Assembles a slider from a control, its state, graphics and two input parts, and uses the bar's
 * size event to keep the pixel ranges of mouse and keyboard equal to the track length.
 */
#include "DataModel/GUIWidgets/CSkinLinearParamSlider.h"

namespace Vexa::DataModel::GUIWidgets {

// The CLightWidget:: qualifier picks the base's own targets as the next ones; the overrides would
// return the very members being built here.
CSkinLinearParamSlider::CSkinLinearParamSlider(Objects::ICaptureParam* param)
    : m_control(param),
      m_state(*this),
      m_graphics(m_control, GetState()),
      m_mouseTarget(&CLightWidget::GetUserMouseTarget(), *this, m_control, m_state, m_graphics),
      m_keyboardControl(&CLightWidget::GetUserKeyboardTarget(), m_control, *this),
      m_barSizeListener(this, &CSkinLinearParamSlider::UpdatePixelRange) {
  SetAutoFocus(true);
  ConnectGraphics();
  // The constructor sets no range itself; a size change after this point does.
  m_graphics.GetBar().GetSizeChangedEvent().AppendListener(&m_barSizeListener);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider() {
  DisconnectGraphics();
  // The listener is a member declared after the graphics and so is destroyed first; it must be off
  // the event by then.
  m_graphics.GetBar().GetSizeChangedEvent().RemoveListener(&m_barSizeListener);
}

void CSkinLinearParamSlider::UpdatePixelRange() {
  // A negative range would reverse every drag and key step.
  const int track = m_graphics.GetBar().GetTrackLength();
  SetPixelRange(track > 0 ? track : 0);
}

void CSkinLinearParamSlider::SetPixelRange(int n) {
  m_mouseTarget.SetPixelRange(n);
  m_keyboardControl.SetPixelRange(n);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal) {
  m_graphics.GetBar().SetHorizontal(horizontal);
  m_mouseTarget.SetHorizontal(horizontal);
}

}  // namespace Vexa::DataModel::GUIWidgets
