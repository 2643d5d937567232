/*
 * Keeps a selection as a position plus a rectangle graphic of its size. SetSelection updates the
 * two and reports the affected areas through the relay, which also listens to the rectangle's own
 * invalidations; Draw places the rectangle by shifting the origin.
 */
#include "DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"

#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics() : m_relay(*this), m_position(0, 0) {
  m_rectangle.SetSize(Core::C2DSize(0, 0));
  m_rectangle.GetInvalidateEvent().AppendListener(&m_relay);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics() {
  m_rectangle.GetInvalidateEvent().RemoveListener(&m_relay);
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetSelection() const {
  Core::C2DSize size;
  return Core::C2DRectangle(m_position, m_rectangle.GetSize(size));
}

void CGUIXYZoomSelectorGraphics::SetSelection(const Core::C2DRectangle& selection) {
  // Must be read before the position and size change, as the former area is reported below.
  const Core::C2DRectangle old = GetSelection();
  const bool moved = selection.x != m_position.x || selection.y != m_position.y;
  if (moved) m_position = Core::C2DPoint(selection.x, selection.y);
  const bool resized = selection.width != old.width || selection.height != old.height;
  if (resized) m_rectangle.SetSize(Core::C2DSize(selection.width, selection.height));
  if (!moved && !resized) return;
  // Both areas count: the old one to clear the former picture, the new one to show the selection.
  m_relay.Execute(old);
  m_relay.Execute(selection);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
  // Saving and restoring the state keeps the shifted origin from affecting whatever is drawn next.
  surface.SaveState();
  surface.OffsetOrigin(m_position);
  m_rectangle.Draw(surface, nullptr);
  surface.RestoreState();
}

}  // namespace Vexa::DataModel::GUIWidgets
