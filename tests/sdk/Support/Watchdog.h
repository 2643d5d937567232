#pragma once

#include <windows.h>

#include <functional>

namespace VexaTest {

// Runs call on a thread of its own and waits at most timeoutMs for it. A call
// that does not return by then is a hang: the test is reported failed with
// what, and the process ends at once, since the stuck thread holds locks that
// the rest of the test (and its clean-up) would wait on for ever.
void ExpectReturnsWithin(DWORD timeoutMs, const char* what, const std::function<void()>& call);

// The same for a whole scope: the test fails and the process ends when the
// scope is not left within timeoutMs.
class CWatchdog {
 public:
  CWatchdog(DWORD timeoutMs, const char* what);
  ~CWatchdog();
  CWatchdog(const CWatchdog&) = delete;
  CWatchdog& operator=(const CWatchdog&) = delete;

 private:
  HANDLE m_done;
  HANDLE m_thread;
  DWORD m_timeoutMs;
  const char* m_what;
  static DWORD WINAPI Watch(void* self);
};

}  // namespace VexaTest
