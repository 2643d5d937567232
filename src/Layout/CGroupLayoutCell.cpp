/*
 * Measures children and places them in a row, a column or a stack. ComputeContentSize turns the
 * displayed children into a content size; Arrange then applies relative sizes and flex shares,
 * measures again after each of these steps that changed a child, and hands over to ArrangeLine or
 * ArrangeStack. Those read the sizes left by the earlier steps, so the order matters. The child
 * list and m_insertionPoint are changed together, because the iterator must never stay on an
 * erased entry. Coordinates are summed in 64 bits and clamped to int when a child is arranged.
 */
#include "Layout/CGroupLayoutCell.h"

#include <algorithm>
#include <iterator>

#include "Layout/LayoutArithmetic.h"

namespace Vexa::Layout {

namespace {

// Both alignment enums count start, centre and end alike.
static_assert(Core::Align::eLeft == 0 && Core::Align::eTop == 0 && Core::Align::eHCenter == 1 &&
                  Core::Align::eVCenter == 1 && Core::Align::eRight == 2 && Core::Align::eBottom == 2,
              "alignments count alike on both axes");
// One set of values serves both enums once SAxis::Align has cast them to int.
const int kAlignStart = 0;
const int kAlignCentre = 1;
const int kAlignEnd = 2;

// One axis of the group's geometry, so that rows and columns share their
// arithmetic: a point's coordinate and a size's extent on it, and a child's
// explicit position and alignment.
struct SAxis {
  bool horizontal;

  int64_t Of(const C2DPoint& point) const { return horizontal ? point.x : point.y; }
  int64_t Of(const C2DSize& size) const { return horizontal ? size.width : size.height; }
  bool IsSet(const CLayoutOptions& options) const {
    return horizontal ? options.IsHPositionSet() : options.IsVPositionSet();
  }
  int64_t Position(const CLayoutOptions& options) const {
    return horizontal ? options.GetHPosition() : options.GetVPosition();
  }
  int Align(const CLayoutOptions& options) const {
    return horizontal ? static_cast<int>(options.GetHAlign()) : static_cast<int>(options.GetVAlign());
  }
  // What a child needs of the content on this axis: its explicit position,
  // its extent and the far margin; or its extent between both margins.
  int64_t Needed(const CLayoutOptions& options, const C2DSize& size, int64_t margin) const {
    // With a margin of 5, a child of 50 at position 20 needs 20 + 50 + 5 = 75; without a position
    // it needs 50 + 10 = 60. A position counts from the group's origin, so the near margin is not
    // added to it.
    return IsSet(options) ? Position(options) + Of(size) + margin : Of(size) + 2 * margin;
  }
};

const SAxis kX = {true};
const SAxis kY = {false};

}  // namespace

// The insertion point is taken from m_children, which must therefore stay declared before it. A
// std::list keeps end() valid across inserts, so children added one after another keep their
// order.
CGroupLayoutCell::CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing,
                                   ELayoutType layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin, fixedWidth, fixedHeight),
      m_insertionPoint(m_children.end()),
      m_spacing(spacing),
      m_layoutType(layoutType) {}

// Unlike Clear, this leaves the content of children that are not owned alone and starts no
// relayout on a group that is being destroyed.
CGroupLayoutCell::~CGroupLayoutCell() { DeleteChildren(false); }

ILayoutOptions* CGroupLayoutCell::AddChild(ILayoutCell* cell, const ILayoutOptions& options, bool owned) {
  // A group inside itself would recurse without end.
  if (!cell || cell == static_cast<ILayoutCell*>(this)) return nullptr;
  // Inserting before the iterator leaves it in place, so the next child lands after this one. List
  // nodes do not move, which keeps the returned options pointer valid until the entry is removed.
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
  // Read before the erase, which destroys the entry.
  const bool deleteCell = entry->owned && deleteOwned;
  m_children.erase(entry);
  // The iterator may have pointed at the erased entry. It is reset before the delete, so code run
  // by the cell's destructor meets a consistent list.
  m_insertionPoint = m_children.end();
  if (deleteCell) delete cell;
  InvalidateLayout();
}

// Null means the front and an unlisted cell means the end. Otherwise the iterator goes one past
// the cell, which GetInsertionPoint undoes by stepping back one.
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
  // An end iterator taken before the swap need not belong to m_children any more, so it is fetched
  // again.
  m_insertionPoint = m_children.end();
  for (CChildEntry& entry : children) {
    // Listening ends while the cell still exists; after the delete there is nothing left to detach
    // from.
    StopListening(entry);
    if (clearChildren) entry.cell->Clear();
    if (entry.owned) delete entry.cell;
  }
}

void CGroupLayoutCell::Show(bool shown) {
  // Children go first, so that the layout which CLayoutCell::Show starts on a dirty group meets
  // children that already carry the new flag.
  for (CChildEntry& entry : m_children) entry.cell->Show(shown);
  CLayoutCell::Show(shown);
}

void CGroupLayoutCell::SetLayoutType(ELayoutType layoutType) { StoreAndRelayout(m_layoutType, layoutType); }

void CGroupLayoutCell::SetSpacing(int spacing) { StoreAndRelayout(m_spacing, spacing); }

ILayoutCell* CGroupLayoutCell::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  // Walks the list, so the cost grows with the index.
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

// Arrange passes false for computeChildren after it has set child sizes itself; the flag goes on
// to ChildContentSize for each displayed child.
void CGroupLayoutCell::ComputeContentSize(bool computeChildren) {
  const int64_t hm = GetHMargin();
  const int64_t vm = GetVMargin();
  const int64_t s = m_spacing;
  int64_t width = hm;
  int64_t height = vm;
  int n = 0;
  // The largest cross-axis extent; 0 without children.
  int64_t cross = 0;
  // The first child's extent is taken as it is, even when negative: position -30, size 10 and
  // margin 5 need -15, which a maximum against the initial 0 would hide.
  auto widen = [&n, &cross](int64_t extent) { cross = n == 1 ? extent : std::max(cross, extent); };
  switch (m_layoutType) {
    case eHorizontal:
    case eVertical: {
      const SAxis along = m_layoutType == eHorizontal ? kX : kY;
      const SAxis across = m_layoutType == eHorizontal ? kY : kX;
      const int64_t alongMargin = along.horizontal ? hm : vm;
      const int64_t acrossMargin = along.horizontal ? vm : hm;
      int64_t extent = alongMargin;
      for (const CChildEntry& entry : m_children) {
        if (!entry.cell->IsDisplayed()) continue;
        const C2DSize size = ChildContentSize(entry, computeChildren);
        ++n;
        // A position replaces the running extent, and later children continue from there. With
        // margin 5, spacing 3 and sizes 10 and 20, the extent runs 5, 18, 41; the last spacing
        // comes off and the far margin goes on, giving 43.
        extent = (along.IsSet(entry.options) ? along.Position(entry.options) : extent) + along.Of(size) + s;
        widen(across.Needed(entry.options, size, acrossMargin));
      }
      // Without a displayed child no spacing was added, so none is taken off.
      if (n > 0) extent -= s;
      extent += alongMargin;
      width = along.horizontal ? extent : cross;
      height = along.horizontal ? cross : extent;
      break;
    }
    // Layers share one origin, so each axis takes the largest single need instead of a sum, and
    // spacing plays no part.
    case eLayerStack: {
      int64_t widest = 0;
      int64_t highest = 0;
      for (const CChildEntry& entry : m_children) {
        if (!entry.cell->IsDisplayed()) continue;
        const C2DSize size = ChildContentSize(entry, computeChildren);
        ++n;
        const int64_t w = kX.Needed(entry.options, size, hm);
        const int64_t h = kY.Needed(entry.options, size, vm);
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

// Also adds up the flex weights of the displayed children for ApplyFlex, which saves a second
// walk. Returns whether a size changed, as the content size is then out of date.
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
    // A fraction refers to the room inside both margins: width 200, margin 10 and fraction 0.5
    // give 90.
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

// Shares out the difference between the group's extent and its content along the line. The
// difference is negative when the content is too large, and children with positive weights then
// shrink.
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
    // With 10 free and three weights of 1, t is about 3.33, 3.67 and 3, so the children get 3, 4
    // and 3, which is 10 again.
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

// For a group of 100, margin 5 and a child of 30, start gives 5, end gives 65 and centre gives 35
// from the origin. Centring ignores the margins.
int64_t CGroupLayoutCell::Place(const CChildEntry& entry, const C2DPoint& origin, const C2DSize& child,
                                bool horizontal) {
  const SAxis axis = horizontal ? kX : kY;
  if (axis.IsSet(entry.options)) return axis.Of(origin) + axis.Position(entry.options);
  C2DSize own;
  GetSize(own);
  const int64_t margin = horizontal ? GetHMargin() : GetVMargin();
  switch (axis.Align(entry.options)) {
    case kAlignStart:
      return axis.Of(origin) + margin;
    case kAlignEnd:
      return axis.Of(origin) + axis.Of(own) - margin - axis.Of(child);
    default:
      return axis.Of(origin) + (axis.Of(own) - axis.Of(child)) / 2;
  }
}

void CGroupLayoutCell::Arrange(const C2DPoint& origin) {
  const C2DPoint at = origin;
  SetPosition(at);
  float flexSum = 0.0f;
  // Flex must see the content size with the relative sizes in it, or it would share out room
  // already taken.
  if (ApplyRelativeSizes(flexSum)) ComputeContentSize(false);
  // ArrangeLine aligns by the room still free, so the content size has to include the flex shares.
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
  const SAxis along = horizontal ? kX : kY;
  C2DSize own;
  GetSize(own);
  int64_t next = along.Of(origin) + (horizontal ? GetHMargin() : GetVMargin());
  const int64_t free = along.Of(own) - along.Of(GetContentSize());
  const int align =
      horizontal ? static_cast<int>(GetInternalHAlign()) : static_cast<int>(GetInternalVAlign());
  // Room left after flex moves the whole line. Overflow makes it negative: 20 too much moves a
  // centred line back by 10 and an end-aligned one by 20.
  if (free != 0) {
    if (align == kAlignCentre) next += free / 2;
    if (align == kAlignEnd) next += free;
  }
  for (CChildEntry& entry : m_children) {
    if (!entry.cell->IsDisplayed()) {
      // Children that are not displayed are still arranged, at the zero point, but use no room or
      // spacing.
      entry.cell->Arrange(C2DPoint(0, 0));
      continue;
    }
    C2DSize child;
    entry.cell->GetSize(child);
    const int64_t start =
        along.IsSet(entry.options) ? along.Of(origin) + along.Position(entry.options) : next;
    const int64_t across = Place(entry, origin, child, !horizontal);
    // Continues from the actual start, so children after an explicitly positioned one follow it,
    // just as ComputeContentSize measured them.
    next = start + along.Of(child) + m_spacing;
    entry.cell->Arrange(horizontal ? C2DPoint(ClampToInt(start), ClampToInt(across))
                                   : C2DPoint(ClampToInt(across), ClampToInt(start)));
  }
}

// Each child is placed on both axes on its own. No running position exists, so children that are
// not displayed need no special case.
void CGroupLayoutCell::ArrangeStack(const C2DPoint& origin) {
  for (CChildEntry& entry : m_children) {
    C2DSize child;
    entry.cell->GetSize(child);
    entry.cell->Arrange(C2DPoint(ClampToInt(Place(entry, origin, child, true)),
                                 ClampToInt(Place(entry, origin, child, false))));
  }
}

}  // namespace Vexa::Layout
