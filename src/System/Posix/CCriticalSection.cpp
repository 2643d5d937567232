#include "System/CCriticalSection.h"

#include <mutex>

namespace Vexa::System {

// Recursive, like a Win32 critical section.
struct CCriticalSection::Impl {
  std::recursive_mutex mutex;
};

CCriticalSection::CCriticalSection() : m_pImpl(new Impl) {}

CCriticalSection::~CCriticalSection() = default;

void CCriticalSection::Lock() { m_pImpl->mutex.lock(); }

void CCriticalSection::Unlock() { m_pImpl->mutex.unlock(); }

}  // namespace Vexa::System
