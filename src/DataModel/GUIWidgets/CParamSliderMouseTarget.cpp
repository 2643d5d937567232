/*
 * Puts a jump to the pressed track position in front of the knob's relative drag. The capture is
 * opened and the value written before the base handler runs, so the base anchors its drag at the
 * new value and does not count the capture as its own. On release the base therefore leaves that
 * capture running, and this class stops it afterwards.
 */
#include "DataModel/GUIWidgets/CParamSliderMouseTarget.h"

namespace Vexa::DataModel::GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::IParamControl& control,
                                                 CPushableWidgetState& state,
                                                 const CSkinParamLinearSliderGraphics& graphics)
    : CParamKnobMouseControl(next, widget, control, state), m_graphics(graphics), m_trackStarted(false) {}

CParamSliderMouseTarget::~CParamSliderMouseTarget() {
  if (m_trackStarted) m_control.StopCapture();
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event) {
  const Core::C2DPoint p = event.GetPosition();
  const Core::C2DPoint t = m_graphics.GetThumbPosition();
  // The thumb is tested in its own coordinates, so its position is taken off the mouse point
  // first.
  const bool onThumb = m_graphics.GetThumb().HitTest(Core::C2DPoint(p.x - t.x, p.y - t.y));
  if (!onThumb && !event.IsModifierDown(GUI::kModifierAlt)) {
    if (StartOwnCapture()) m_trackStarted = true;
    const CMultiBitmapLinearDrawer& bar = m_graphics.GetBar();
    const Core::C2DPoint b = m_graphics.GetBarPosition();
    const int track = bar.GetTrackLength();
    float v = 0.f;
    if (track > 0) {
      const float length = static_cast<float>(track);
      // On a track of 100 pixels, a press 25 pixels from the left end gives 0.25; on a vertical
      // one, 25 pixels from the top give 0.75, as the value grows upwards. A press in the margins
      // gives a value outside 0 to 1, passed on as it is.
      if (bar.IsHorizontal())
        v = static_cast<float>(p.x - bar.GetMarginBefore() - b.x) / length;
      else
        v = 1.f - static_cast<float>(p.y - b.y - bar.GetMarginAfter()) / length;
    }
    m_control.SetNormalizedValue(v);
  }
  CParamKnobMouseControl::OnLeftButtonDown(event);
}

void CParamSliderMouseTarget::OnLeftButtonUp(const GUI::IMouseEvent& event) {
  CParamKnobMouseControl::OnLeftButtonUp(event);
  if (m_trackStarted) {
    m_trackStarted = false;
    m_control.StopCapture();
  }
}

}  // namespace Vexa::DataModel::GUIWidgets
