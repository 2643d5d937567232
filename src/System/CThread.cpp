/*
 * Sets up thread state, compares thread ids and runs an owned command as a thread's routine.
 * CCommandThread passes itself as the user data, so that its static routine can find the object
 * again.
 */
#include "System/CThread.h"

namespace Vexa::System {

CThread::CThread(void* userData)
    : m_hThread(nullptr), m_pUserData(userData), m_routine(nullptr), m_threadId(0) {}

CThread::~CThread() { ReleaseHandle(); }

uint32_t CThread::GetThreadId() const { return m_threadId.load(); }

bool CThread::IsCurrentThread() const {
  const uint32_t id = m_threadId.load();
  // The id is 0 until a thread has been started, and then no caller matches.
  return id != 0 && id == GetCurrentThreadId();
}

CCommandThread::CCommandThread(Core::ICommand* command) : CThread(this), m_command(command, 1) {
  SetRoutine(&CCommandThread::CommandRoutine);
}

CCommandThread::~CCommandThread() = default;

bool CCommandThread::CommandRoutine(void* userData) {
  CCommandThread* thread = static_cast<CCommandThread*>(userData);
  if (thread && thread->m_command.Get()) thread->m_command->Execute();
  return false;
}

}  // namespace Vexa::System
