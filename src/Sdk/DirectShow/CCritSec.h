#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt {
namespace DirectShow {

// A re-entrant Win32 critical section: the lock a filter shares with its pins.
class CCritSec {
 public:
  CCritSec();
  ~CCritSec();

  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;

  void Lock();
  void Unlock();

 private:
  CRITICAL_SECTION m_section;
};

// Holds a CCritSec for one scope.
class CAutoLock {
 public:
  explicit CAutoLock(CCritSec* lock) : m_pLock(lock) { m_pLock->Lock(); }
  ~CAutoLock() { m_pLock->Unlock(); }

  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;

 private:
  CCritSec* m_pLock;
};

}  // namespace DirectShow
}  // namespace VexaExt
