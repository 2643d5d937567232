#pragma once

#include "Containers/IConstCount.h"

namespace Vexa::Containers {

// Indexed access to elements of interface T; indices are not checked, callers
// stay below GetCount.
template <class T>
class TIConstVector : public virtual IConstCount {
 public:
  virtual const T* GetAt(int index) const = 0;
};

template <class T>
class TIVector : public virtual TIConstVector<T> {
 public:
  using TIConstVector<T>::GetAt;
  virtual T* GetAt(int index) = 0;
};

}  // namespace Vexa::Containers
