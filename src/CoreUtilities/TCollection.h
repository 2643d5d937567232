#pragma once

#include "Containers/TIVector.h"

namespace Vexa::CoreUtilities {

// A fixed number of owned T items, each allocated on its own, presented as a
// vector of their interface I. Built default or as copies of an array of T.
template <class T, class I, class TInterface = Containers::TIVector<I>>
class TCollection : public virtual TInterface {
 public:
  explicit TCollection(int count, const T* items = nullptr)
      : m_count(count), m_ppItems(count > 0 ? new T*[count] : nullptr) {
    for (int i = 0; i < m_count; ++i) m_ppItems[i] = items ? new T(items[i]) : new T();
  }

  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  ~TCollection() override {
    for (int i = 0; i < m_count; ++i) {
      delete m_ppItems[i];
      m_ppItems[i] = nullptr;
    }
    delete[] m_ppItems;
    m_ppItems = nullptr;
    m_count = 0;
  }

  int GetCount() const override { return m_count; }
  const I* GetAt(int index) const override { return m_ppItems[index]; }
  I* GetAt(int index) override { return m_ppItems[index]; }

  // The concrete item, for the owner.
  T* GetItem(int index) const { return m_ppItems[index]; }

 private:
  int m_count;
  T** m_ppItems;
};

}  // namespace Vexa::CoreUtilities
