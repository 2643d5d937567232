#pragma once

#include "Layout/ILayoutCell.h"
#include "Layout/ILayoutOptions.h"

namespace Vexa::Layout {

// How a group places its children; the values are stored in skins.
// A fixed underlying type: a skin's parameter may write any integer.
enum ELayoutType : int { eHorizontal = 0, eVertical = 1, eLayerStack = 2 };

// A cell holding child cells, each with a copy of its placement options.
// Every setter does nothing when the value is unchanged, else stores it and
// invalidates the layout.
class IGroupLayoutCell : public virtual ILayoutCell {
 public:
  // Adds cell with a copy of options at the insertion point and answers that
  // copy, through which the caller can change the placement later (it lives
  // as long as the child is listed). Null cell: null, nothing added. With
  // owned, the group deletes the cell when it is cleared or destroyed.
  virtual ILayoutOptions* AddChild(ILayoutCell* cell, const ILayoutOptions& options, bool owned) = 0;
  // Takes cell out; deletes it when it was added owned and deleteOwned is true.
  virtual void RemoveChild(ILayoutCell* cell, bool deleteOwned) = 0;
  // Further children go after that child; null: at the front.
  virtual void SetInsertionPoint(ILayoutCell* after) = 0;
  // The child after which children go; null when they go first.
  virtual ILayoutCell* GetInsertionPoint() = 0;
  // The width follows the content (true) or is the fixed width (false).
  virtual void SetHFit(bool fit) = 0;
  virtual void SetVFit(bool fit) = 0;
  // Used along each axis whose fit flag is false; stored as given.
  virtual void SetFixedSize(const C2DSize& size) = 0;
  // Where the content block sits when the cell is larger or smaller than it.
  virtual void SetInternalAlign(EHAlign hAlign, EVAlign vAlign) = 0;
  virtual void SetInternalHAlign(EHAlign align) = 0;
  virtual EHAlign GetInternalHAlign() = 0;
  virtual void SetInternalVAlign(EVAlign align) = 0;
  virtual EVAlign GetInternalVAlign() = 0;
  // Empty space left and right inside the cell.
  virtual void SetHMargin(int margin) = 0;
  virtual int GetHMargin() = 0;
  // Empty space at the top and bottom.
  virtual void SetVMargin(int margin) = 0;
  virtual int GetVMargin() = 0;
};

}  // namespace Vexa::Layout
