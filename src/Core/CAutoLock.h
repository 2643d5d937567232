#pragma once

#include "Core/ILock.h"

namespace Vexa::Core {

// Holds a lock for one scope: locks on construction, unlocks on destruction.
// The lock must be valid; there is no early release.
class CAutoLock {
 public:
  explicit CAutoLock(ILock* lock);
  virtual ~CAutoLock();

  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;

 private:
  ILock* m_pLock;
};

}  // namespace Vexa::Core
