#pragma once

#include "Core/IValueChangedEventProvider.h"

namespace Vexa::Core {

// A readable value whose value-changed event fires after each change.
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider {
 public:
  virtual T GetValue() const = 0;
};

// A writable value: SetValue stores and notifies only when the value differs.
template <class T>
class TIValue : public virtual TIConstValue<T> {
 public:
  virtual void SetValue(T value) = 0;
};

}  // namespace Vexa::Core
