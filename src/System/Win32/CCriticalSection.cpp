/*
 * Locks through a Win32 critical section: the owning thread may enter again, and must leave once
 * for each time it entered.
 */
#include "System/CCriticalSection.h"

#include <windows.h>

namespace Vexa::System {

struct CCriticalSection::Impl {
  CRITICAL_SECTION section;
};

CCriticalSection::CCriticalSection() : m_pImpl(new Impl) { InitializeCriticalSection(&m_pImpl->section); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_pImpl->section); }

void CCriticalSection::Lock() { EnterCriticalSection(&m_pImpl->section); }

void CCriticalSection::Unlock() { LeaveCriticalSection(&m_pImpl->section); }

}  // namespace Vexa::System
