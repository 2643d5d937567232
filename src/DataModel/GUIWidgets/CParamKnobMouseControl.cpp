/*
 * Turns mouse events on a widget into edits of one parameter control, then hands each event to the
 * next target. A plain left press records an anchor value and point, and each drag computes the
 * value afresh from that anchor instead of adding up small moves. StartOwnCapture reports whether
 * the call opened the capture; that answer decides whether the same handler, the matching release
 * or the destructor stops it. Fine mode is set from Shift before GetFineScale is read, because the
 * scale depends on it.
 */
#include "DataModel/GUIWidgets/CParamKnobMouseControl.h"

#include "GUI/LightWidgetCoordinates.h"

namespace Vexa::DataModel::GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                               Controls::IParamControl& control, CPushableWidgetState& state)
    : GUI::CMouseTarget(next),
      m_control(control),
      m_widget(widget),
      m_state(state),
      m_dragging(false),
      m_lastFineMode(false),
      m_startValue(0.f),
      m_pixelRange(60.f),
      m_horizontal(false),
      m_dragStarted(false),
      m_resetStarted(false) {}

CParamKnobMouseControl::~CParamKnobMouseControl() {
  // The host must not see an edit that never ends.
  if (m_dragStarted || m_resetStarted) m_control.StopCapture();
}

float CParamKnobMouseControl::GetFineScale() const {
  const int ratio = m_control.GetFineRatio();
  // A ratio of 0 or less falls back to 1, which also keeps the division from meeting zero. A ratio
  // of 10 gives 0.1, so the same change takes a drag ten times as long.
  return m_control.IsFineMode() && ratio > 0 ? 1.f / static_cast<float>(ratio) : 1.f;
}

bool CParamKnobMouseControl::StartOwnCapture() {
  if (m_control.IsCaptured()) return false;
  m_control.StartCapture();
  return true;
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  if (event.IsModifierDown(GUI::kModifierAlt)) {
    const bool started = StartOwnCapture();
    m_control.ResetToDefault();
    if (started) m_control.StopCapture();
  } else {
    m_dragging = true;
    m_startValue = m_control.GetNormalizedValue();
    m_startPoint = m_lastPoint = event.GetPosition();
    m_lastFineMode = m_control.IsFineMode();
    // Set but not cleared here: a second press without a release finds the capture still running,
    // and the flag must stay true so that the release stops it.
    if (StartOwnCapture()) m_dragStarted = true;
    m_state.SetPushed(true);
  }
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  m_dragging = false;
  if (m_dragStarted) {
    // Cleared before the call, so that anything StopCapture sets off that comes back here finds no
    // capture to stop twice.
    m_dragStarted = false;
    m_control.StopCapture();
  }
  m_state.SetPushed(false);
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event) {
  if (m_dragging) {
    m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
    const bool fine = m_control.IsFineMode();
    // With a range of 60 and a ratio of 10, 30 pixels add 0.5. Without a new anchor, pressing
    // Shift there would rescale the same 30 pixels to 0.05 and the value would jump back.
    if (fine != m_lastFineMode) {
      // Shift pressed or released mid-drag: go on from the current value.
      m_startPoint = m_lastPoint;
      m_startValue = m_control.GetNormalizedValue();
    }
    const Core::C2DPoint p = event.GetPosition();
    if (m_pixelRange != 0.f) {
      // y grows downwards, so the vertical difference is turned round to make an upward drag
      // positive. From 0.5, 15 pixels up at range 60 and scale 1 write 0.5 + 15 / 60 = 0.75; the
      // sum is not clamped here.
      const int d = m_horizontal ? p.x - m_startPoint.x : m_startPoint.y - p.y;
      m_control.SetNormalizedValue(m_startValue + static_cast<float>(d) * GetFineScale() / m_pixelRange);
    }
    m_lastFineMode = fine;
    m_lastPoint = p;
  }
  GUI::CMouseTarget::OnMouseDrag(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event) {
  Core::C2DPoint at = event.GetPosition();
  GUI::LightWidgetToScreen(at, m_widget);
  m_dialog.Open(m_control, m_widget.GetTopLevelWindowHandle(), at);
  GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event) {
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  const float steps = static_cast<float>(event.GetWheelSteps());
  const float n = m_control.GetVisiblePositionsCount();
  float delta = 0.f;
  // n positions have n - 1 gaps: with 5 positions one notch moves 0.25. Fine mode does not shrink
  // this step, only the continuous one below.
  if (n > 1.f)
    delta = steps / (n - 1.f);
  else if (n > 0.f)
    delta = 0.f;  // a single visible position: nowhere to step to
  else if (m_pixelRange != 0.f)
    delta = steps / m_pixelRange * GetFineScale();
  // A wheel notch has no release event to end a gesture, so the capture is opened and closed
  // around the single write.
  const bool started = StartOwnCapture();
  m_control.SetNormalizedValue(m_control.GetNormalizedValue() + delta);
  if (started) m_control.StopCapture();
  m_control.SetFineMode(false);
  GUI::CMouseTarget::OnMouseWheel(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event) {
  if (StartOwnCapture()) m_resetStarted = true;
  m_control.ResetToDefault();
  GUI::CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event) {
  if (m_resetStarted) {
    m_resetStarted = false;
    m_control.StopCapture();
  }
  GUI::CMouseTarget::OnRightButtonUp(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
