#include "System/CThread.h"

#include <windows.h>

namespace Vexa::System {

namespace {

// What the new thread needs, copied at start so that the thread never reads
// its CThread, which its owner may destroy while the thread runs.
struct SLaunch {
  CThread::Routine routine;
  void* userData;
};

DWORD WINAPI ThreadEntry(LPVOID parameter) {
  SLaunch* launch = static_cast<SLaunch*>(parameter);
  if (!launch) return 0;
  const CThread::Routine routine = launch->routine;
  void* userData = launch->userData;
  delete launch;
  if (!routine) return 0;
  return routine(userData) ? 1 : 0;
}

}  // namespace

CThread::Handle CThread::Start() {
  ReleaseHandle();
  SLaunch* launch = new SLaunch{m_routine, m_pUserData};
  DWORD id = 0;
  // Suspended until the id is stored, so the routine already sees itself as
  // the current thread.
  HANDLE thread = CreateThread(nullptr, 0, &ThreadEntry, launch, CREATE_SUSPENDED, &id);
  if (!thread) {
    delete launch;
    return nullptr;
  }
  m_hThread = thread;
  m_threadId.store(id);
  ResumeThread(thread);
  return thread;
}

bool CThread::Terminate() { return m_hThread && TerminateThread(static_cast<HANDLE>(m_hThread), 0); }

CThread::EWaitResult CThread::Wait(int milliseconds) {
  if (!m_hThread) return eWaitFailed;
  const DWORD result = WaitForSingleObject(static_cast<HANDLE>(m_hThread),
                                           milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds));
  if (result == WAIT_OBJECT_0) return eWaitSignalled;
  if (result == WAIT_TIMEOUT) return eWaitTimedOut;
  return eWaitFailed;
}

bool CThread::GetExitCode(uint32_t& exitCode) const {
  DWORD code = 0;
  if (!m_hThread || !GetExitCodeThread(static_cast<HANDLE>(m_hThread), &code) || code == STILL_ACTIVE)
    return false;
  exitCode = code;
  return true;
}

void CThread::ReleaseHandle() {
  if (m_hThread) CloseHandle(static_cast<HANDLE>(m_hThread));
  m_hThread = nullptr;
}

uint32_t CThread::GetCurrentThreadId() { return ::GetCurrentThreadId(); }

bool CThread::WaitForThread(uint32_t threadId) {
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
  if (!thread) return false;
  const bool waited = WaitForSingleObject(thread, INFINITE) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return waited;
}

}  // namespace Vexa::System
