#include "Layout/CGroupLayoutCell.h"

#include <algorithm>
#include <iterator>

#include "Layout/LayoutArithmetic.h"

namespace Vexa {
namespace Layout {

CGroupLayoutCell::CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing,
                                   ELayoutType layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin, fixedWidth, fixedHeight),
      m_insertionPoint(m_children.end()),
      m_spacing(spacing),
      m_layoutType(layoutType) {}

CGroupLayoutCell::~CGroupLayoutCell() { DeleteChildren(false); }

ILayoutOptions* CGroupLayoutCell::AddChild(ILayoutCell* cell, const ILayoutOptions& options, bool owned) {
  // A group inside itself would recurse without end.
  if (!cell || cell == static_cast<ILayoutCell*>(this)) return nullptr;
  auto entry = m_children.insert(m_insertionPoint, CChildEntry{cell, CLayoutOptions(options), owned});
  cell->SetParent(this);
  InvalidateLayout();
  Listen(*entry);
  return &entry->options;
}

void CGroupLayoutCell::RemoveChild(ILayoutCell* cell, bool deleteOwned) {
  auto entry = Find(cell);
  if (entry == m_children.end()) {
    m_insertionPoint = m_children.end();
    return;
  }
  StopListening(*entry);
  const bool deleteCell = entry->owned && deleteOwned;
  m_children.erase(entry);
  m_insertionPoint = m_children.end();
  if (deleteCell) delete cell;
  InvalidateLayout();
}

void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* after) {
  if (after == GetInsertionPoint()) return;
  if (!after) {
    m_insertionPoint = m_children.begin();
    return;
  }
  auto entry = Find(after);
  m_insertionPoint = entry == m_children.end() ? entry : std::next(entry);
}

ILayoutCell* CGroupLayoutCell::GetInsertionPoint() {
  if (m_insertionPoint == m_children.begin()) return nullptr;
  return std::prev(m_insertionPoint)->cell;
}

void CGroupLayoutCell::Clear() {
  DeleteChildren(true);
  InvalidateLayout();
}

void CGroupLayoutCell::DeleteChildren(bool clearChildren) {
  Children children;
  children.swap(m_children);
  m_insertionPoint = m_children.end();
  for (CChildEntry& entry : children) {
    StopListening(entry);
    if (clearChildren) entry.cell->Clear();
    if (entry.owned) delete entry.cell;
  }
}

void CGroupLayoutCell::Show(bool shown) {
  for (CChildEntry& entry : m_children) entry.cell->Show(shown);
  CLayoutCell::Show(shown);
}

void CGroupLayoutCell::SetLayoutType(ELayoutType layoutType) {
  if (layoutType == m_layoutType) return;
  m_layoutType = layoutType;
  InvalidateLayout();
}

void CGroupLayoutCell::SetSpacing(int spacing) {
  if (spacing == m_spacing) return;
  m_spacing = spacing;
  InvalidateLayout();
}

ILayoutCell* CGroupLayoutCell::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return std::next(m_children.begin(), index)->cell;
}

ILayoutOptions* CGroupLayoutCell::GetChildOptions(ILayoutCell* cell) {
  auto entry = Find(cell);
  return entry == m_children.end() ? nullptr : &entry->options;
}

CGroupLayoutCell::Children::iterator CGroupLayoutCell::Find(ILayoutCell* cell) {
  if (!cell) return m_children.end();
  return std::find_if(m_children.begin(), m_children.end(),
                      [cell](const CChildEntry& entry) { return entry.cell == cell; });
}

void CGroupLayoutCell::ComputeContentSize(bool computeChildren) {
  const int64_t hm = GetHMargin();
  const int64_t vm = GetVMargin();
  const int64_t s = m_spacing;
  int64_t width = hm;
  int64_t height = vm;
  int n = 0;
  // The largest cross-axis extent; 0 without children.
  int64_t cross = 0;
  auto widen = [&n, &cross](int64_t extent) { cross = n == 1 ? extent : std::max(cross, extent); };
  switch (m_layoutType) {
    case eHorizontal:
      for (const CChildEntry& entry : m_children) {
        if (!entry.cell->IsDisplayed()) continue;
        const C2DSize size = ChildContentSize(entry, computeChildren);
        ++n;
        width = entry.options.IsHPositionSet() ? entry.options.GetHPosition() + int64_t{size.width}
                                               : width + size.width;
        width += s;
        widen(entry.options.IsVPositionSet() ? entry.options.GetVPosition() + int64_t{size.height} + vm
                                             : size.height + 2 * vm);
      }
      if (n > 0) width -= s;
      width += hm;
      height = cross;
      break;
    case eVertical:
      for (const CChildEntry& entry : m_children) {
        if (!entry.cell->IsDisplayed()) continue;
        const C2DSize size = ChildContentSize(entry, computeChildren);
        ++n;
        height = entry.options.IsVPositionSet() ? entry.options.GetVPosition() + int64_t{size.height}
                                                : height + size.height;
        height += s;
        widen(entry.options.IsHPositionSet() ? entry.options.GetHPosition() + int64_t{size.width} + hm
                                             : size.width + 2 * hm);
      }
      if (n > 0) height -= s;
      height += vm;
      width = cross;
      break;
    case eLayerStack: {
      int64_t widest = 0;
      int64_t highest = 0;
      for (const CChildEntry& entry : m_children) {
        if (!entry.cell->IsDisplayed()) continue;
        const C2DSize size = ChildContentSize(entry, computeChildren);
        ++n;
        const int64_t w = entry.options.IsHPositionSet()
                              ? entry.options.GetHPosition() + int64_t{size.width} + hm
                              : size.width + 2 * hm;
        const int64_t h = entry.options.IsVPositionSet()
                              ? entry.options.GetVPosition() + int64_t{size.height} + vm
                              : size.height + 2 * vm;
        widest = n == 1 ? w : std::max(widest, w);
        highest = n == 1 ? h : std::max(highest, h);
      }
      width = widest;
      height = highest;
      break;
    }
    default:
      break;
  }
  SetContentSize(width, height);
}

bool CGroupLayoutCell::ApplyRelativeSizes(float& flexSum) {
  C2DSize own;
  GetSize(own);
  const float innerWidth = static_cast<float>(int64_t{own.width} - 2 * int64_t{GetHMargin()});
  const float innerHeight = static_cast<float>(int64_t{own.height} - 2 * int64_t{GetVMargin()});
  bool changed = false;
  for (CChildEntry& entry : m_children) {
    if (!entry.cell->IsDisplayed()) continue;
    flexSum += entry.options.GetEffectiveFlex();
    C2DSize current;
    entry.cell->GetSize(current);
    C2DSize size = current;
    if (entry.options.IsRelativeWidthSet()) size.width = TruncateToInt(innerWidth * entry.options.GetWidth());
    if (entry.options.IsRelativeHeightSet())
      size.height = TruncateToInt(innerHeight * entry.options.GetHeight());
    if (size != current) {
      entry.cell->SetSize(size);
      changed = true;
    }
  }
  return changed;
}

bool CGroupLayoutCell::ApplyFlex(float flexSum) {
  if (flexSum == 0.0f || (m_layoutType != eHorizontal && m_layoutType != eVertical)) return false;
  const bool horizontal = m_layoutType == eHorizontal;
  C2DSize own;
  GetSize(own);
  const C2DSize content = GetContentSize();
  const int64_t free = horizontal ? int64_t{own.width} - content.width : int64_t{own.height} - content.height;
  if (free == 0) return false;
  const float per = static_cast<float>(free) / flexSum;
  float carry = 0.0f;
  bool changed = false;
  for (CChildEntry& entry : m_children) {
    const float flex = entry.options.GetEffectiveFlex();
    if (!entry.cell->IsDisplayed() || flex == 0.0f) continue;
    // The carried remainder makes the shares add up to the free room.
    const float t = flex * per + carry;
    const int u = RoundToInt(t);
    carry = t - static_cast<float>(u);
    if (u == 0) continue;
    C2DSize size;
    entry.cell->GetSize(size);
    if (horizontal)
      size.width = ClampToInt(int64_t{size.width} + u);
    else
      size.height = ClampToInt(int64_t{size.height} + u);
    entry.cell->SetSize(size);
    changed = true;
  }
  return changed;
}

int64_t CGroupLayoutCell::CrossX(const CChildEntry& entry, const C2DPoint& origin, const C2DSize& child) {
  if (entry.options.IsHPositionSet()) return int64_t{origin.x} + entry.options.GetHPosition();
  C2DSize own;
  GetSize(own);
  switch (entry.options.GetHAlign()) {
    case Core::Align::eLeft:
      return int64_t{origin.x} + GetHMargin();
    case Core::Align::eRight:
      return int64_t{origin.x} + own.width - GetHMargin() - child.width;
    default:
      return origin.x + (int64_t{own.width} - child.width) / 2;
  }
}

int64_t CGroupLayoutCell::CrossY(const CChildEntry& entry, const C2DPoint& origin, const C2DSize& child) {
  if (entry.options.IsVPositionSet()) return int64_t{origin.y} + entry.options.GetVPosition();
  C2DSize own;
  GetSize(own);
  switch (entry.options.GetVAlign()) {
    case Core::Align::eTop:
      return int64_t{origin.y} + GetVMargin();
    case Core::Align::eBottom:
      return int64_t{origin.y} + own.height - GetVMargin() - child.height;
    default:
      return origin.y + (int64_t{own.height} - child.height) / 2;
  }
}

void CGroupLayoutCell::Arrange(const C2DPoint& origin) {
  const C2DPoint at = origin;
  SetPosition(at);
  float flexSum = 0.0f;
  if (ApplyRelativeSizes(flexSum)) ComputeContentSize(false);
  if (ApplyFlex(flexSum)) ComputeContentSize(false);
  switch (m_layoutType) {
    case eHorizontal:
      ArrangeLine(at, true);
      break;
    case eVertical:
      ArrangeLine(at, false);
      break;
    case eLayerStack:
      ArrangeStack(at);
      break;
    default:
      break;
  }
}

void CGroupLayoutCell::ArrangeLine(const C2DPoint& origin, bool horizontal) {
  C2DSize own;
  GetSize(own);
  const C2DSize content = GetContentSize();
  int64_t next;
  if (horizontal) {
    next = int64_t{origin.x} + GetHMargin();
    const int64_t free = int64_t{own.width} - content.width;
    if (free != 0) {
      if (GetInternalHAlign() == Core::Align::eHCenter) next += free / 2;
      if (GetInternalHAlign() == Core::Align::eRight) next += free;
    }
  } else {
    next = int64_t{origin.y} + GetVMargin();
    const int64_t free = int64_t{own.height} - content.height;
    if (free != 0) {
      if (GetInternalVAlign() == Core::Align::eVCenter) next += free / 2;
      if (GetInternalVAlign() == Core::Align::eBottom) next += free;
    }
  }
  for (CChildEntry& entry : m_children) {
    if (!entry.cell->IsDisplayed()) {
      entry.cell->Arrange(C2DPoint(0, 0));
      continue;
    }
    C2DSize child;
    entry.cell->GetSize(child);
    int64_t x, y;
    if (horizontal) {
      x = entry.options.IsHPositionSet() ? int64_t{origin.x} + entry.options.GetHPosition() : next;
      y = CrossY(entry, origin, child);
      next = x + child.width + m_spacing;
    } else {
      y = entry.options.IsVPositionSet() ? int64_t{origin.y} + entry.options.GetVPosition() : next;
      x = CrossX(entry, origin, child);
      next = y + child.height + m_spacing;
    }
    entry.cell->Arrange(C2DPoint(ClampToInt(x), ClampToInt(y)));
  }
}

void CGroupLayoutCell::ArrangeStack(const C2DPoint& origin) {
  for (CChildEntry& entry : m_children) {
    C2DSize child;
    entry.cell->GetSize(child);
    entry.cell->Arrange(
        C2DPoint(ClampToInt(CrossX(entry, origin, child)), ClampToInt(CrossY(entry, origin, child))));
  }
}

}  // namespace Layout
}  // namespace Vexa
