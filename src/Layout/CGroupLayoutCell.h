#pragma once

#include <list>

#include "Layout/CBaseGroupLayoutCell.h"

namespace Vexa::Layout {

// A group that places its children in a row (eHorizontal), a column
// (eVertical) or on top of each other (eLayerStack). Its size follows the
// content on each axis whose fit flag is set; free room goes to children with
// flex, relative sizes are fractions of the inner size, explicit positions
// are offsets from the group's origin. Children are arranged at absolute
// positions of the group's coordinate space. Children added owned are
// deleted with the group (or by Clear); the others are only referred to.
class CGroupLayoutCell : public CBaseGroupLayoutCell {
 public:
  CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing,
                   ELayoutType layoutType);
  ~CGroupLayoutCell() override;

  ILayoutOptions* AddChild(ILayoutCell* cell, const ILayoutOptions& options, bool owned) override;
  // Whether or not cell is listed, new children go to the end afterwards.
  // The child's parent link stays (RemoveFromParent clears it).
  void RemoveChild(ILayoutCell* cell, bool deleteOwned) override;
  void SetInsertionPoint(ILayoutCell* after) override;
  ILayoutCell* GetInsertionPoint() override;

  // Clears every child (deleting the owned ones) and empties the list.
  void Clear() override;
  // Shows or hides every child, then this group.
  void Show(bool shown) override;
  void Arrange(const C2DPoint& origin) override;
  void ComputeContentSize(bool computeChildren) override;

  void SetLayoutType(ELayoutType layoutType);
  ELayoutType GetLayoutType() const { return m_layoutType; }
  void SetSpacing(int spacing);
  int GetSpacing() const { return m_spacing; }

  // Children in placement order (the options belong to the group).
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  ILayoutCell* GetChild(int index) const;
  ILayoutOptions* GetChildOptions(ILayoutCell* cell);

 private:
  using Children = std::list<CChildEntry>;

  Children::iterator Find(ILayoutCell* cell);
  // Unlinks every entry first, so that a child's invalidation during the walk
  // finds an empty group instead of cells already deleted.
  void DeleteChildren(bool clearChildren);
  void ArrangeLine(const C2DPoint& origin, bool horizontal);
  void ArrangeStack(const C2DPoint& origin);
  // Where the child starts on one axis: its explicit position, else aligned
  // inside the margins (centred in the whole extent).
  int64_t Place(const CChildEntry& entry, const C2DPoint& origin, const C2DSize& child, bool horizontal);
  bool ApplyRelativeSizes(float& flexSum);
  bool ApplyFlex(float flexSum);

  Children m_children;
  Children::iterator m_insertionPoint;
  int m_spacing;
  ELayoutType m_layoutType;
};

}  // namespace Vexa::Layout
