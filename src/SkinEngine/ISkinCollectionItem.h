#pragma once

#include "Containers/IConstCount.h"
#include "Containers/INamedAttributes.h"
#include "Core/IDisconnect.h"

namespace Vexa::SkinEngine {

// One item of a skin collection: a replayed copy of the collection's body
// with its own model (MODEL collections) or skin data (SKIN collections).
// Detach takes the item's objects out of the parent and disconnects them; it
// may run more than once. The destructor detaches again, then destroys.
class ISkinCollectionItem : public virtual Core::IDisconnect {
 public:
  virtual void Detach() = 0;
  ~ISkinCollectionItem() override = default;
};

// Makes and keeps the items of one collection, one slot per index; its count
// is the number of slots. The collection drives it (CSkinCollectionBase):
// Grow before every change, then CreateItem for each new index or Detach and
// DestroyItem for each removed one, then Shrink. A factory for UI items
// plugs in the same way (its Grow and Shrink also hide and show the cell the
// items are laid out in).
class ISkinCollectionItemFactory : public virtual Containers::IConstCount {
 public:
  // delta > 0 adds that many empty slots; other values change no slot.
  virtual void Grow(int delta) = 0;
  // Builds the item of index i from the recorded body with the attributes as
  // the body's parameters and stores it in slot i. An item whose body failed
  // to parse is stored all the same.
  virtual void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
  // Deletes the item of the slot and clears the slot.
  virtual void DestroyItem(int index) = 0;
  // The item of the slot or null (empty slot, index out of range).
  virtual ISkinCollectionItem* GetItem(int index) const = 0;
  // delta < 0 removes that many slots from the end; other values change none.
  virtual void Shrink(int delta) = 0;
  // Takes the item out of its slot without deleting it (null for an empty
  // slot): the caller owns it from here on. The collection uses it to destroy
  // removed items later, once the handler that changed the count returned.
  virtual ISkinCollectionItem* ReleaseItem(int index) = 0;
  ~ISkinCollectionItemFactory() override = default;
};

}  // namespace Vexa::SkinEngine
