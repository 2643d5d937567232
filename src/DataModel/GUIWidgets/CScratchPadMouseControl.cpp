/*
 * Edits three normalized controls with the mouse: a left drag moves X and Y, the wheel moves Z,
 * and an Alt press or a right press resets all three. A left press stores the mouse point and the
 * values of X and Y as the start of a segment, and each drag event computes absolute values from
 * that start instead of adding up small increments. Switching fine mode in the middle of a drag
 * starts a new segment, so the values continue without a jump.
 */
#include "DataModel/GUIWidgets/CScratchPadMouseControl.h"

#include "GUI/LightWidgetCoordinates.h"

namespace Vexa::DataModel::GUIWidgets {

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& x, Controls::IParamControl& y,
                                                 Controls::IParamControl& z)
    : GUI::CMouseTarget(next),
      CScratchPadAxes(widget, x, y, z),
      m_dragging(false),
      m_lastFine(false),
      m_startX(0.f),
      m_startY(0.f) {}

void CScratchPadMouseControl::SetFineModeXY(bool fine) {
  m_x.SetFineMode(fine);
  m_y.SetFineMode(fine);
}

void CScratchPadMouseControl::StartSegment() {
  // The origin is the last point seen, not the point of the event being handled. When a drag
  // changes its fine state, the movement since the previous event is therefore counted at the new
  // ratio.
  m_anchor = m_last;
  m_startX = m_x.GetNormalizedValue();
  m_startY = m_y.GetNormalizedValue();
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  if (event.IsModifierDown(GUI::kModifierAlt)) {
    // Each result decides whether the matching Stop runs below, so a capture that was already open
    // outlasts the reset.
    const bool x = m_captureX.Start(), y = m_captureY.Start(), z = m_captureZ.Start();
    m_x.ResetToDefault();
    m_y.ResetToDefault();
    m_z.ResetToDefault();
    if (x) m_captureX.Stop();
    if (y) m_captureY.Stop();
    if (z) m_captureZ.Stop();
  } else {
    m_dragging = true;
    // Has to be stored before StartSegment, which copies m_last into the anchor.
    m_last = event.GetPosition();
    StartSegment();
    // m_lastFine is not updated here, so the first drag event may find a different fine state and
    // start a second segment. That loses no movement, because m_last is still the press point.
    SetFineModeXY(event.IsModifierDown(GUI::kModifierShift));
    m_captureX.Start();
    m_captureY.Start();
  }
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event) {
  if (m_dragging) {
    SetFineModeXY(event.IsModifierDown(GUI::kModifierShift));
    const bool fine = m_x.IsFineMode() || m_y.IsFineMode();
    // Shift pressed or released mid-drag: go on from the current values.
    if (fine != m_lastFine) StartSegment();
    float fx = 1.f, fy = 1.f;
    if (fine) {
      // A ratio of 0 or less leaves the factor at 1, which also avoids a division by zero.
      if (m_x.GetFineRatio() > 0) fx = 1.f / static_cast<float>(m_x.GetFineRatio());
      if (m_y.GetFineRatio() > 0) fy = 1.f / static_cast<float>(m_y.GetFineRatio());
    }
    const Core::C2DPoint p = event.GetPosition();
    // With a range of 200 and a start of 0.25, moving 50 to the right gives 50 / 200 + 0.25 = 0.5;
    // with a fine ratio of 10 the same move gives 0.275.
    if (m_rangeX != 0.f)
      m_x.SetNormalizedValue(static_cast<float>(p.x - m_anchor.x) / m_rangeX * fx + m_startX);
    if (m_rangeY != 0.f)
      m_y.SetNormalizedValue(static_cast<float>(m_anchor.y - p.y) / m_rangeY * fy + m_startY);
    m_lastFine = fine;
    m_last = p;
  }
  GUI::CMouseTarget::OnMouseMove(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  // An Alt press begins no drag, so its release skips these stops.
  if (m_dragging) {
    m_dragging = false;
    m_captureX.Stop();
    m_captureY.Stop();
  }
  SetFineModeXY(event.IsModifierDown(GUI::kModifierShift));
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event) {
  const bool started = m_captureZ.Start();
  m_z.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  // The sign of the wheel steps gives the direction: 2 steps of 0.05 take Z from 0.5 to 0.6, and
  // -2 steps take it to 0.4.
  const float d = static_cast<float>(event.GetWheelSteps()) * ComputeNormalizedStep(m_z, m_rangeZ);
  m_z.SetNormalizedValue(m_z.GetNormalizedValue() + d);
  m_z.SetFineMode(false);
  if (started) m_captureZ.Stop();
  GUI::CMouseTarget::OnMouseWheel(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event) {
  m_captureX.Start();
  m_x.ResetToDefault();
  m_captureY.Start();
  m_y.ResetToDefault();
  m_captureZ.Start();
  m_z.ResetToDefault();
  GUI::CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event) {
  m_captureX.Stop();
  m_captureY.Stop();
  m_captureZ.Stop();
  GUI::CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event) {
  if (m_fineEditEnabled) {
    Core::C2DPoint at = event.GetPosition();
    // Converts the point in place, since the dialog is opened at a screen position.
    GUI::LightWidgetToScreen(at, m_widget);
    m_dialog.Open(m_z, m_widget.GetTopLevelWindowHandle(), at);
  }
  GUI::CMouseTarget::OnLeftDoubleClick(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
