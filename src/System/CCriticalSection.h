#pragma once

#include <memory>

#include "Core/ILock.h"

namespace Vexa::System {

// The framework's lock primitive: re-entrant for the thread that holds it,
// blocking (without time-out) for every other thread. The OS object lives
// behind an opaque pointer so that this header stays free of platform headers;
// Win32/ and Posix/ each implement it.
class CCriticalSection : public virtual Core::ILock {
 public:
  CCriticalSection();
  ~CCriticalSection() override;

  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Lock() override;
  void Unlock() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

}  // namespace Vexa::System
