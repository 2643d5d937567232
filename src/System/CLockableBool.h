#pragma once

#include "System/CCriticalSection.h"

namespace Vexa::System {

// A flag shared between threads; false when created. Read and write it
// between Lock and Unlock of the object itself (test-and-set of a "started" flag).
class CLockableBool : public CCriticalSection {
 public:
  CLockableBool() = default;

  bool GetValue() const;
  void SetValue(bool value);

 private:
  bool m_value = false;
};

}  // namespace Vexa::System
