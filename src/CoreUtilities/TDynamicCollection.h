#pragma once

#include "Containers/TIVector.h"
#include "Core/TDynamicVector.h"

namespace Vexa::CoreUtilities {

// Elements of class T held by value in a dynamic vector and presented as a
// vector of their interface I. The owner resizes the vector and reads the T
// elements directly through GetVector; growing keeps the existing elements
// (with a TDynamicVector) and default-constructs the new ones.
template <class T, class I, class TInterface = Containers::TIVector<I>,
          class TVector = Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<T>>>
class TDynamicCollection : public virtual TInterface {
 public:
  explicit TDynamicCollection(int count = 0) : m_vector(count) {}
  TDynamicCollection(const TDynamicCollection& source) = default;
  TDynamicCollection& operator=(const TDynamicCollection& source) = default;

  // Becomes a copy of any vector of I: each element is assigned from a T
  // built from the source's element.
  TDynamicCollection& operator=(const Containers::TIConstVector<I>& source) {
    CopyFrom(source);
    return *this;
  }

  void CopyFrom(const Containers::TIConstVector<I>& source) {
    const int count = source.GetCount();
    m_vector.SetSize(count, true);
    for (int i = 0; i < count; ++i) m_vector[i] = T(*source.GetAt(i));
  }

  int GetCount() const override { return m_vector.GetSize(); }
  const I* GetAt(int index) const override { return &m_vector[index]; }
  I* GetAt(int index) override { return &m_vector[index]; }

  TVector& GetVector() { return m_vector; }
  const TVector& GetVector() const { return m_vector; }

 private:
  TVector m_vector;
};

}  // namespace Vexa::CoreUtilities
