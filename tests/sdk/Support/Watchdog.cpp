/*
 * Turns a hang into a reported test failure. A helper thread either runs the call under test or
 * watches over a scope, and when the wait times out the whole process ends with code 3.
 */
#include "Support/Watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <string>

namespace VexaTest {

namespace {

[[noreturn]] void ReportHangAndExit(DWORD timeoutMs, const char* what) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "\n[  FAILED  ] %s.%s: %s did not return within %lu ms (hang)\n",
               test ? test->test_suite_name() : "?", test ? test->name() : "?", what,
               static_cast<unsigned long>(timeoutMs));
  // TerminateProcess does not flush stdio buffers, so both streams are flushed first or the report
  // could be lost.
  std::fflush(stderr);
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), 3);
  std::terminate();
}

struct SCallState {
  const std::function<void()>* call;
};

DWORD WINAPI RunCall(void* state) {
  (*static_cast<SCallState*>(state)->call)();
  return 0;
}

}  // namespace

void ExpectReturnsWithin(DWORD timeoutMs, const char* what, const std::function<void()>& call) {
  // The thread reads this stack variable, so the function must not return while the thread runs:
  // it either waits for its end or ends the process.
  SCallState state{&call};
  HANDLE thread = CreateThread(nullptr, 0, RunCall, &state, 0, nullptr);
  ASSERT_NE(nullptr, thread) << "cannot start a thread for " << what;
  if (WaitForSingleObject(thread, timeoutMs) != WAIT_OBJECT_0) ReportHangAndExit(timeoutMs, what);
  CloseHandle(thread);
}

CWatchdog::CWatchdog(DWORD timeoutMs, const char* what)
    : m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_thread(nullptr),
      m_timeoutMs(timeoutMs),
      m_what(what) {
  m_thread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

CWatchdog::~CWatchdog() {
  // Wakes Watch before its timeout. The wait that follows keeps the members alive until the thread
  // has finished reading them.
  SetEvent(m_done);
  if (m_thread) {
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
  }
  CloseHandle(m_done);
}

DWORD WINAPI CWatchdog::Watch(void* self) {
  auto* watchdog = static_cast<CWatchdog*>(self);
  if (WaitForSingleObject(watchdog->m_done, watchdog->m_timeoutMs) != WAIT_OBJECT_0)
    ReportHangAndExit(watchdog->m_timeoutMs, watchdog->m_what);
  return 0;
}

}  // namespace VexaTest
