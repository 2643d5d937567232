/*
 * Holds a cell's state and decides how far up the tree a change has to travel. A shown cell
 * measures itself first, then either hands the relayout to its parent or arranges itself where it
 * is. A hidden cell only stays dirty until Show picks the work up.
 */
#include "Layout/CLayoutCell.h"

#include "Layout/IGroupLayoutCell.h"

namespace Vexa::Layout {

CLayoutCell::CLayoutCell() { m_dirty.SetDirty(); }

CLayoutCell::~CLayoutCell() = default;

void CLayoutCell::SetSize(const C2DSize& size) {
  if (size == m_size) return;
  m_size = size;
  m_dirty.SetDirty();
  // Notified last, so listeners read the new size.
  m_sizeChangedEvent.Notify();
}

const C2DSize& CLayoutCell::GetSize(C2DSize& size) const {
  size = m_size;
  return size;
}

Core::IEventProvider& CLayoutCell::GetSizeChangedEvent() const { return m_sizeChangedEvent; }

void CLayoutCell::Relayout() { Layout(m_position); }

void CLayoutCell::Layout(const C2DPoint& origin) {
  // The origin may be this cell's own position, which Arrange overwrites.
  const C2DPoint at = origin;
  ComputeSize();
  Arrange(at);
}

bool CLayoutCell::HasParent() { return m_pParent != nullptr; }

void CLayoutCell::SetParent(IGroupLayoutCell* parent) { m_pParent = parent; }

void CLayoutCell::RemoveFromParent() {
  if (!m_pParent) return;
  // Passing false keeps the parent from deleting this cell, which is still used on the next line.
  m_pParent->RemoveChild(this, false);
  m_pParent = nullptr;
}

void CLayoutCell::SetDisplayed(bool displayed) {
  if (displayed == m_displayed) return;
  m_displayed = displayed;
  m_relayoutParent = true;
  InvalidateLayout();
}

bool CLayoutCell::IsDisplayed() { return m_displayed; }

bool CLayoutCell::IsDisplayedInTree() {
  if (!m_displayed) return false;
  return m_pParent ? m_pParent->IsDisplayedInTree() : true;
}

void CLayoutCell::Show(bool shown) {
  m_shown = shown;
  if (shown && m_dirty.IsDirty()) InvalidateLayout();
}

bool CLayoutCell::IsShown() { return m_shown; }

void CLayoutCell::InvalidateLayout() {
  m_dirty.SetDirty();
  if (!m_shown) return;
  const C2DSize old = m_size;
  ComputeSize();
  // When the size is unchanged the siblings need not move, so the cell arranges itself in place;
  // otherwise the parent's layout places it.
  if (m_pParent && (m_relayoutParent || m_size != old)) {
    m_relayoutParent = false;
    m_pParent->InvalidateLayout();
    return;
  }
  m_relayoutParent = false;
  const C2DPoint at = m_position;
  Arrange(at);
}

}  // namespace Vexa::Layout
