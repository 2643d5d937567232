/*
 * Wraps a Win32 critical section with an owner id and a nesting depth, both changed only while it
 * is held, so that CAutoUnlock can release every level and later restore them.
 */
#include "Sdk/DirectShow/CCritSec.h"

namespace VexaExt::DirectShow {

CCritSec::CCritSec() { InitializeCriticalSection(&m_section); }

CCritSec::~CCritSec() { DeleteCriticalSection(&m_section); }

void CCritSec::Lock() {
  EnterCriticalSection(&m_section);
  if (m_depth++ == 0) m_owner.store(GetCurrentThreadId(), std::memory_order_relaxed);
}

void CCritSec::Unlock() {
  if (--m_depth == 0) m_owner.store(0, std::memory_order_relaxed);
  LeaveCriticalSection(&m_section);
}

bool CCritSec::IsOwnedByCurrentThread() const {
  return m_owner.load(std::memory_order_relaxed) == GetCurrentThreadId();
}

CAutoUnlock::CAutoUnlock(CCritSec* lock) : m_pLock(lock) {
  if (!m_pLock || !m_pLock->IsOwnedByCurrentThread()) return;
  // Copied first because each Unlock lowers the lock's own m_depth; at depth 3 the loop still runs
  // three times.
  m_depth = m_pLock->m_depth;
  for (int i = 0; i < m_depth; ++i) m_pLock->Unlock();
}

CAutoUnlock::~CAutoUnlock() {
  for (int i = 0; i < m_depth; ++i) m_pLock->Lock();
}

}  // namespace VexaExt::DirectShow
