#pragma once

#include "Containers/IConstCount.h"

namespace Vexa::Containers {

// Indexed access to values of type V (a float, or a reference to a function).
template <class V>
class TIConstValueVector : public virtual IConstCount {
 public:
  virtual V GetAt(int index) const = 0;
};

template <class V>
class TIValueVector : public virtual TIConstValueVector<V> {
 public:
  virtual void SetAt(int index, V value) = 0;
};

}  // namespace Vexa::Containers
