#pragma once

#include "Core/CDirty.h"
#include "Core/CEventProvider.h"
#include "Layout/ILayoutCell.h"

namespace Vexa::Layout {

// The common base of every cell: position, size, parent link, the displayed
// and shown flags, the dirty flag and the invalidation that climbs the tree.
// Derived cells supply Clear, ComputeSize and Arrange (which must store the
// origin with SetPosition). A new cell is hidden, dirty and displayed.
class CLayoutCell : public virtual ILayoutCell {
 public:
  CLayoutCell();
  ~CLayoutCell() override;
  CLayoutCell(const CLayoutCell&) = delete;
  CLayoutCell& operator=(const CLayoutCell&) = delete;

  // Stores the size as given (no clamping) and marks the cell dirty; it does
  // not relayout.
  void SetSize(const C2DSize& size) override;
  const C2DSize& GetSize(C2DSize& size) const override;
  Core::IEventProvider& GetSizeChangedEvent() const override;

  void Relayout() override;
  void Layout(const C2DPoint& origin) override;
  bool HasParent() override;
  void SetParent(IGroupLayoutCell* parent) override;
  void RemoveFromParent() override;
  void SetDisplayed(bool displayed) override;
  bool IsDisplayed() override;
  bool IsDisplayedInTree() override;
  void Show(bool shown) override;
  bool IsShown() override;
  void InvalidateLayout() override;

  // The group this cell lies in; null at the top of a tree.
  IGroupLayoutCell* GetParent() const { return m_pParent; }
  // The origin of the last Arrange, in the parent's coordinates.
  const C2DPoint& GetPosition() const { return m_position; }
  bool IsDirty() const { return m_dirty.IsDirty(); }

 protected:
  void SetPosition(const C2DPoint& position) { m_position = position; }
  void SetShownFlag(bool shown) { m_shown = shown; }
  void SetDirty() { m_dirty.SetDirty(); }
  void ClearDirty() { m_dirty.ClearDirty(); }
  // A setter's store: relayouts only when the value changes.
  template <class T>
  void StoreAndRelayout(T& field, T value) {
    if (field == value) return;
    field = value;
    InvalidateLayout();
  }

 private:
  Core::CDirty m_dirty;
  C2DPoint m_position;
  C2DSize m_size;
  IGroupLayoutCell* m_pParent = nullptr;
  mutable Core::CEventProvider m_sizeChangedEvent;
  bool m_shown = false;
  bool m_displayed = true;
  // Set by SetDisplayed so that the next invalidation reaches the parent even
  // when this cell's size stays the same.
  bool m_relayoutParent = false;
};

}  // namespace Vexa::Layout
