/*
 * Maps two normalized values to a pixel position and draws the current state's picture there. The
 * constructor hooks one command to both viewers and the size event, and another to the state.
 * Value and size changes end in OnThumbMoved, which invalidates just two thumb rectangles; state
 * and margin changes invalidate the whole area. m_lastPosition links the moves: it must hold the
 * position last reported, or an old thumb stays on screen.
 */
#include "DataModel/GUIWidgets/CImageJoystickGraphics.h"

#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

CImageJoystickGraphics::CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& state,
                                               const Controls::IParamViewer& x,
                                               const Controls::IParamViewer& y)
    : m_hotSpot(-1, -1),
      m_state(state),
      m_x(x),
      m_y(y),
      m_hMargin(0),
      m_vMargin(0),
      m_moveCommand(this, &CImageJoystickGraphics::OnThumbMoved),
      m_invalidateCommand(this, &CImageJoystickGraphics::OnStateChanged),
      m_relay(*this) {
  m_images.Truncate(5);
  m_lastPosition = GetThumbPosition();
  m_x.GetNormalizedValueChangedEvent().AppendListener(&m_moveCommand);
  m_y.GetNormalizedValueChangedEvent().AppendListener(&m_moveCommand);
  GetSizeChangedEvent().AppendListener(&m_moveCommand);
  m_state.GetValueChangedEvent().AppendListener(&m_invalidateCommand);
}

CImageJoystickGraphics::~CImageJoystickGraphics() {
  // The commands are members, while the viewers and the state live longer; a listener left behind
  // would be called on a destroyed object.
  m_x.GetNormalizedValueChangedEvent().RemoveListener(&m_moveCommand);
  m_y.GetNormalizedValueChangedEvent().RemoveListener(&m_moveCommand);
  GetSizeChangedEvent().RemoveListener(&m_moveCommand);
  m_state.GetValueChangedEvent().RemoveListener(&m_invalidateCommand);
}

Core::C2DSize CImageJoystickGraphics::GetThumbSize() const {
  // The normal picture sits in slot 1, so a count of two is the least that makes the index valid.
  if (m_images.GetCount() > 1 && m_images.GetElement(PushableWidget::eNormal))
    return m_images.GetImageSize(PushableWidget::eNormal);
  return Core::C2DSize(0, 0);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbHotSpot() const {
  const Core::C2DSize thumb = GetThumbSize();
  return Core::C2DPoint(m_hotSpot.x == -1 ? thumb.width / 2 : m_hotSpot.x,
                        m_hotSpot.y == -1 ? thumb.height / 2 : m_hotSpot.y);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const {
  Core::C2DSize size;
  GetSize(size);
  const Core::C2DPoint hot = GetThumbHotSpot();
  const float x = m_x.GetNormalizedValue(), y = m_y.GetNormalizedValue();
  // The travel is computed in integers and may be negative; the cast truncates toward zero.
  const int travelX = size.width - 2 * m_hMargin, travelY = size.height - 2 * m_vMargin;
  // Adding 0.5 rounds positive travel to the nearest pixel. With width 100, margin 10, x 0.25 and
  // hot spot 8, travel is 80 and left is 20 + 10 - 8 = 22. Y is flipped because rows count
  // downward.
  return Core::C2DPoint(static_cast<int>(x * static_cast<float>(travelX) + 0.5f) + m_hMargin - hot.x,
                        static_cast<int>((1.f - y) * static_cast<float>(travelY) + 0.5f) + m_vMargin - hot.y);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  const Core::C2DPoint p = GetThumbPosition();
  Core::C2DRectangle r(p, GetThumbSize());
  if (region) r = region->GetIntersectionBox(r);
  if (r.width <= 0 || r.height <= 0) return;
  const int s = m_state.GetValue();
  // The slot may be empty or beyond the catalog; nothing is drawn then.
  if (s >= m_images.GetCount() || !m_images.GetElement(s)) return;
  // The source rectangle is relative to the picture: a thumb at 22 clipped to start at 30 is read
  // from column 8.
  m_images.DrawElementPart(s, surface, Core::C2DRectangle(r.x - p.x, r.y - p.y, r.width, r.height),
                           Core::C2DPoint(r.x, r.y));
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point) const {
  return m_images.HitTestElement(m_state.GetValue(), point, GetThumbPosition());
}

void CImageJoystickGraphics::OnThumbMoved() {
  const Core::C2DPoint position = GetThumbPosition();
  const Core::C2DSize thumb = GetThumbSize();
  // The old rectangle comes from the stored position, so this must run before m_lastPosition is
  // overwritten.
  m_relay.Execute(Core::C2DRectangle(m_lastPosition, thumb));
  m_relay.Execute(Core::C2DRectangle(position, thumb));
  m_lastPosition = position;
}

void CImageJoystickGraphics::AfterMarginChange() {
  // The setters store the margin before calling here, so listeners already read the new one.
  m_marginsChanged.Notify();
  Invalidate();
  // The whole area is redrawn: the next move must invalidate the thumb
  // where it now is, not where the old margins had it.
  m_lastPosition = GetThumbPosition();
}

void CImageJoystickGraphics::SetHMargin(int margin) {
  if (margin == m_hMargin) return;
  m_hMargin = margin;
  AfterMarginChange();
}

void CImageJoystickGraphics::SetVMargin(int margin) {
  if (margin == m_vMargin) return;
  m_vMargin = margin;
  AfterMarginChange();
}

}  // namespace Vexa::DataModel::GUIWidgets
