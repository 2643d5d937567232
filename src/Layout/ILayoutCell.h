#pragma once

#include "Core/C2DPoint.h"
#include "Graphics/I2DSize.h"

namespace Vexa::Layout {

using Core::C2DPoint;
using Core::C2DSize;

class IGroupLayoutCell;

// A node of the layout tree that places the editor's widgets. Its position is
// in its parent cell's coordinates; its size (IConst2DSize/I2DSize) is computed
// from its content. Arranging a cell at an origin places its content there.
// All calls come from the GUI thread. A cell is hidden until Show (true): while
// hidden, invalidations only mark it dirty and showing it lays it out.
class ILayoutCell : public virtual Graphics::I2DSize, public virtual Graphics::IConst2DSize {
 public:
  // Removes the content (groups: their child cells, deleting the owned ones).
  virtual void Clear() = 0;
  // Layout at the current position.
  virtual void Relayout() = 0;
  // ComputeSize, then Arrange (origin).
  virtual void Layout(const C2DPoint& origin) = 0;
  // Recomputes the own size from the content.
  virtual void ComputeSize() = 0;
  // Stores origin as the position and places the content.
  virtual void Arrange(const C2DPoint& origin) = 0;
  virtual bool HasParent() = 0;
  // Only stores the parent; groups call it when a cell is added.
  virtual void SetParent(IGroupLayoutCell* parent) = 0;
  // Asks the parent to remove this cell without deleting it.
  virtual void RemoveFromParent() = 0;
  // Whether the cell takes part in its parent's layout; a change relayouts the parent.
  virtual void SetDisplayed(bool displayed) = 0;
  virtual bool IsDisplayed() = 0;
  // True when this cell and every ancestor are displayed.
  virtual bool IsDisplayedInTree() = 0;
  // Shows or hides the content; showing a dirty cell lays it out.
  virtual void Show(bool shown) = 0;
  virtual bool IsShown() = 0;
  // The content changed: recompute and re-place, here or from the first
  // ancestor whose size stays the same.
  virtual void InvalidateLayout() = 0;
};

}  // namespace Vexa::Layout
