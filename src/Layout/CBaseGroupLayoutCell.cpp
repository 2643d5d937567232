/*
 * Turns the content size computed by a derived group into the cell's own size and holds the
 * settings that affect it. Setters and changed child options invalidate the layout; the next
 * ComputeSize on a dirty cell has the derived class run ComputeContentSize, which reports through
 * SetContentSize, and then picks content or fixed size for each axis.
 */
#include "Layout/CBaseGroupLayoutCell.h"

#include "Layout/LayoutArithmetic.h"

namespace Vexa::Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin, int fixedWidth, int fixedHeight)
    : m_relayoutCommand(this, &CBaseGroupLayoutCell::OnOptionsChanged),
      m_hMargin(hMargin),
      m_vMargin(vMargin),
      m_fixedWidth(fixedWidth),
      m_fixedHeight(fixedHeight) {}

CBaseGroupLayoutCell::~CBaseGroupLayoutCell() = default;

void CBaseGroupLayoutCell::ComputeSize() {
  if (!IsDirty()) return;
  ComputeContentSize(true);
  // Each axis chooses by itself: content {120, 40} with horizontal fit on, vertical fit off and a
  // fixed height of 30 gives {120, 30}.
  SetSize(C2DSize(m_hFit ? m_contentWidth : m_fixedWidth, m_vFit ? m_contentHeight : m_fixedHeight));
  ClearDirty();
}

void CBaseGroupLayoutCell::SetHFit(bool fit) { StoreAndRelayout(m_hFit, fit); }

void CBaseGroupLayoutCell::SetVFit(bool fit) { StoreAndRelayout(m_vFit, fit); }

void CBaseGroupLayoutCell::SetFit(bool fit) {
  // Both flags are compared and stored together, so changing the two costs one invalidation and
  // not two.
  if (fit == m_hFit && fit == m_vFit) return;
  m_hFit = fit;
  m_vFit = fit;
  InvalidateLayout();
}

void CBaseGroupLayoutCell::SetFixedSize(const C2DSize& size) {
  if (size.width == m_fixedWidth && size.height == m_fixedHeight) return;
  m_fixedWidth = size.width;
  m_fixedHeight = size.height;
  InvalidateLayout();
}

void CBaseGroupLayoutCell::SetInternalAlign(EHAlign hAlign, EVAlign vAlign) {
  if (hAlign == m_internalHAlign && vAlign == m_internalVAlign) return;
  m_internalHAlign = hAlign;
  m_internalVAlign = vAlign;
  InvalidateLayout();
}

void CBaseGroupLayoutCell::SetInternalHAlign(EHAlign align) { StoreAndRelayout(m_internalHAlign, align); }

EHAlign CBaseGroupLayoutCell::GetInternalHAlign() { return m_internalHAlign; }

void CBaseGroupLayoutCell::SetInternalVAlign(EVAlign align) { StoreAndRelayout(m_internalVAlign, align); }

EVAlign CBaseGroupLayoutCell::GetInternalVAlign() { return m_internalVAlign; }

void CBaseGroupLayoutCell::SetHMargin(int margin) { StoreAndRelayout(m_hMargin, margin); }

int CBaseGroupLayoutCell::GetHMargin() { return m_hMargin; }

void CBaseGroupLayoutCell::SetVMargin(int margin) { StoreAndRelayout(m_vMargin, margin); }

int CBaseGroupLayoutCell::GetVMargin() { return m_vMargin; }

C2DSize CBaseGroupLayoutCell::ChildContentSize(const CChildEntry& entry, bool computeChildren) {
  if (computeChildren) entry.cell->ComputeSize();
  C2DSize size;
  entry.cell->GetSize(size);
  // A relative dimension adds nothing while children are being computed, but its current value
  // counts otherwise: a child of {80, 20} with a relative width gives {0, 20} in the first case
  // and {80, 20} in the second.
  if (computeChildren) {
    if (entry.options.IsRelativeWidthSet()) size.width = 0;
    if (entry.options.IsRelativeHeightSet()) size.height = 0;
  }
  return size;
}

void CBaseGroupLayoutCell::Listen(CChildEntry& entry) {
  // One command serves all listened entries, so the group learns that some options changed but not
  // whose; StopListening must be given the same entry to undo this.
  entry.options.GetChangedEvent().AppendListener(&m_relayoutCommand);
}

void CBaseGroupLayoutCell::StopListening(CChildEntry& entry) {
  entry.options.GetChangedEvent().RemoveListener(&m_relayoutCommand);
}

// Takes 64-bit totals so that a derived cell can add up large child sizes without int overflow;
// they are narrowed only here.
void CBaseGroupLayoutCell::SetContentSize(int64_t width, int64_t height) {
  m_contentWidth = ClampToInt(width);
  m_contentHeight = ClampToInt(height);
}

}  // namespace Vexa::Layout
