#pragma once

#include "Containers/TIValueVector.h"
#include "Core/TDynamicVector.h"
#include "Core/TOwnership.h"

namespace Vexa::Containers {

// A fixed number of function slots presented as values (const F&). Slots start
// null and must be filled before they are read: either with a pointer the owner
// keeps (SetPointerAt, typically to function members of the owner) or with a
// clone (SetAt). The vector owns the clones it made: a clone replaced by a
// later SetAt or SetPointerAt, or still held at destruction, is deleted.
template <class F>
class TPointersValueVector : public virtual TIValueVector<const F&> {
 public:
  explicit TPointersValueVector(int count) : m_slots(count) {}

  int GetCount() const override { return m_slots.GetSize(); }
  const F& GetAt(int index) const override { return *m_slots[index].Get(); }
  void SetAt(int index, const F& function) override { m_slots[index].Set(function.Clone(), 1); }

  // Points the slot at a function the caller keeps alive; not owned.
  void SetPointerAt(int index, F* function) { m_slots[index].Set(function, 0); }
  F* GetPointerAt(int index) const { return m_slots[index].Get(); }

 private:
  Core::TNCDynamicVector<Core::TOwnership<F>> m_slots;
};

}  // namespace Vexa::Containers
