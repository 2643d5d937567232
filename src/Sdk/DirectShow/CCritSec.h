#pragma once

#include <atomic>

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DirectShow {

// A re-entrant Win32 critical section: the lock a filter shares with its pins.
// It knows which thread holds it and how often, so that a streaming thread
// can let go of it entirely around a call that may block (CAutoUnlock).
class CCritSec {
 public:
  CCritSec();
  ~CCritSec();

  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;

  void Lock();
  void Unlock();
  // Whether the calling thread holds the lock.
  bool IsOwnedByCurrentThread() const;

 private:
  friend class CAutoUnlock;

  CRITICAL_SECTION m_section;
  // Written by the holder only; read by any thread to learn whether it is the holder.
  std::atomic<DWORD> m_owner{0};
  int m_depth = 0;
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

// Lets go of a CCritSec the calling thread holds, at every level, for one
// scope, and takes it again as deep as before. A thread that does not hold
// the lock passes through unchanged. Used around deliveries downstream and
// waits for buffers: a state change must never wait on such a call.
class CAutoUnlock {
 public:
  explicit CAutoUnlock(CCritSec* lock);
  ~CAutoUnlock();

  CAutoUnlock(const CAutoUnlock&) = delete;
  CAutoUnlock& operator=(const CAutoUnlock&) = delete;

 private:
  CCritSec* m_pLock;
  int m_depth = 0;
};

}  // namespace VexaExt::DirectShow
