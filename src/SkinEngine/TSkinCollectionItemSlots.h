#pragma once

#include <memory>
#include <vector>

#include "SkinEngine/ISkinCollectionItem.h"

namespace Vexa::SkinEngine {

// The slots of a collection item factory, one owned item of kind TItem (or
// none) per index: counting, looking up, destroying and releasing items. A
// factory builds the items itself and says how its slots grow and shrink;
// OnLeave runs for each item just before it leaves its slot, deleted or
// released. The factory's destructor must empty the slots (RemoveSlots(0)),
// so that its own OnLeave still runs.
template <class TItem>
class TSkinCollectionItemSlots : public virtual ISkinCollectionItemFactory {
 public:
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  void DestroyItem(int index) override {
    if (!IsSlot(index)) return;
    std::unique_ptr<TItem>& item = m_items[static_cast<size_t>(index)];
    if (item) OnLeave(*item);
    item.reset();
  }
  ISkinCollectionItem* GetItem(int index) const override {
    return IsSlot(index) ? m_items[static_cast<size_t>(index)].get() : nullptr;
  }
  ISkinCollectionItem* ReleaseItem(int index) override {
    if (!IsSlot(index)) return nullptr;
    std::unique_ptr<TItem>& item = m_items[static_cast<size_t>(index)];
    if (item) OnLeave(*item);
    return item.release();
  }

 protected:
  TSkinCollectionItemSlots() = default;
  TSkinCollectionItemSlots(const TSkinCollectionItemSlots&) = delete;
  TSkinCollectionItemSlots& operator=(const TSkinCollectionItemSlots&) = delete;

  virtual void OnLeave(TItem&) {}

  bool IsSlot(int index) const { return index >= 0 && index < GetCount(); }
  // delta > 0 adds that many empty slots.
  void AddSlots(int delta) {
    if (delta > 0) m_items.resize(m_items.size() + static_cast<size_t>(delta));
  }
  // Removes slots from the end, the last first, until size are left.
  void RemoveSlots(int size) {
    while (GetCount() > size) {
      if (m_items.back()) OnLeave(*m_items.back());
      m_items.pop_back();
    }
  }
  // Replaces the item of a slot (after IsSlot).
  void Store(int index, std::unique_ptr<TItem> item) {
    m_items[static_cast<size_t>(index)] = std::move(item);
  }

 private:
  std::vector<std::unique_ptr<TItem>> m_items;
};

}  // namespace Vexa::SkinEngine
