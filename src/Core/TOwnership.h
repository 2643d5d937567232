#pragma once

#include "Core/IDestroy.h"

namespace Vexa::Core {

// A pointer travelling with its ownership flag (1: the holder deletes the
// object, 0: it only refers to it). Not copyable: two owners would delete twice.
template <class T>
class TOwnership : public virtual IVoid {
 public:
  explicit TOwnership(T* object = nullptr, int owned = 0) : m_pObject(object), m_owned(owned) {}

  TOwnership(const TOwnership&) = delete;
  TOwnership& operator=(const TOwnership&) = delete;

  ~TOwnership() override { DeleteOwned(); }

  // Deletes the current object first when owned, then stores the new pair.
  // Setting the pointer already held only changes the flag: an owned object
  // handed in again must not be deleted under its new holder.
  void Set(T* object, int owned) {
    if (object != m_pObject) DeleteOwned();
    m_pObject = object;
    m_owned = owned;
  }

  T* Get() const { return m_pObject; }
  T* operator->() const { return m_pObject; }
  int GetOwned() const { return m_owned; }
  // Clearing the flag lets the caller take the object over.
  void SetOwned(int owned) { m_owned = owned; }

  // Untyped access; the object may be a constant type, whose constness the
  // untyped mutable form cannot express.
  void* GetPointer() override { return const_cast<void*>(static_cast<const void*>(m_pObject)); }
  const void* GetConstPointer() const override { return m_pObject; }

 private:
  void DeleteOwned() {
    if (m_owned == 1 && m_pObject) delete m_pObject;
  }

  T* m_pObject;
  int m_owned;
};

// TOwnership of an object with Clone (functions and constants): a copy takes
// an owned clone, so it never shares the source's object.
template <class T>
class TOwnershipWithClone : public TOwnership<T> {
 public:
  explicit TOwnershipWithClone(T* object = nullptr, int owned = 0) : TOwnership<T>(object, owned) {}

  TOwnershipWithClone(const TOwnershipWithClone& source) : TOwnership<T>() { this->Set(CloneOf(source), 1); }

  TOwnershipWithClone& operator=(const TOwnershipWithClone& source) {
    if (this != &source) this->Set(CloneOf(source), 1);
    return *this;
  }

 private:
  static T* CloneOf(const TOwnershipWithClone& source) {
    return source.Get() ? source.Get()->Clone() : nullptr;
  }
};

}  // namespace Vexa::Core
