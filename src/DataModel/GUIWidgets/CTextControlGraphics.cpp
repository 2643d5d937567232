/*
 * Wraps a text drawer and keeps two things in step: the graphics' size follows the drawer, and the
 * drawer's colour follows the widget state. Listeners attached in the constructor do this, and a
 * relay passes on the drawer's invalidations. The constructor then runs both updates once, because
 * the listeners report only later changes.
 */
#include "DataModel/GUIWidgets/CTextControlGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

CTextControlGraphics::CTextControlGraphics(const Core::TIConstValue<const char*>& text,
                                           const Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_drawer(text),
      m_relay(*this),
      m_stateListener(this, &CTextControlGraphics::UpdateTextColor),
      m_sizeListener(this, &CTextControlGraphics::UpdateSize),
      m_state(state) {
  m_drawer.GetInvalidateEvent().AppendListener(&m_relay);
  m_drawer.GetSizeChangedEvent().AppendListener(&m_sizeListener);
  m_state.GetValueChangedEvent().AppendListener(&m_stateListener);
  UpdateSize();
  UpdateTextColor();
}

CTextControlGraphics::~CTextControlGraphics() {
  m_drawer.GetInvalidateEvent().RemoveListener(&m_relay);
  m_drawer.GetSizeChangedEvent().RemoveListener(&m_sizeListener);
  m_state.GetValueChangedEvent().RemoveListener(&m_stateListener);
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  m_drawer.Draw(surface, region);
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size) {
  m_drawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::SetStateTextColor(int index, const Graphics::CRGBColor& color) {
  if (index < 0 || index >= kStateCount || m_stateColors[index] == color) return;
  m_stateColors[index] = color;
  // Applies the current state's colour, not necessarily the one just stored: setting index 2 while
  // the state is 1 sends colour 1 again.
  UpdateTextColor();
}

const Graphics::CRGBColor& CTextControlGraphics::GetStateTextColor(int index) const {
  // Static because a reference is returned; a plain local would be gone when the caller reads it.
  static const Graphics::CRGBColor black;
  return index >= 0 && index < kStateCount ? m_stateColors[index] : black;
}

void CTextControlGraphics::UpdateTextColor() {
  const int s = m_state.GetValue();
  // A state outside the table leaves the drawer's colour as it was.
  if (s >= 0 && s < kStateCount) m_drawer.SetTextColor(m_stateColors[s]);
}

void CTextControlGraphics::UpdateSize() {
  Core::C2DSize size;
  // Going through SetSize hands the drawer its own size back before the base class takes it.
  SetSize(m_drawer.GetSize(size));
}

}  // namespace Vexa::DataModel::GUIWidgets
