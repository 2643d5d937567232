/*
 * Joins a private message loop, which supplies the ticks, to a synchronizer that posts the
 * resulting executions to the given invoker. AddTimer and RemoveTimer go to the synchronizer
 * whether or not the loop runs.
 */
#include "System/CThreadedTimer.h"

namespace Vexa::System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* invoker, IClock* clock)
    : m_loop(clock), m_synchronizedTimer(&m_loop, invoker), m_enabled(false) {}

CThreadedTimer::~CThreadedTimer() {
  // No tick may reach the adapters while they are deleted.
  m_loop.Stop();
}

void CThreadedTimer::AddTimer(int milliseconds, Core::ICommand* command) {
  m_synchronizedTimer.AddTimer(milliseconds, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool destroy) {
  m_synchronizedTimer.RemoveTimer(command, destroy);
}

void CThreadedTimer::Enable(bool enable) {
  if (enable == m_enabled) return;
  if (enable) {
    // A failed start returns before the flag changes, and listeners are not notified.
    if (!m_loop.IsRunning() && !m_loop.Start()) return;
    m_enabled = true;
  } else {
    m_enabled = false;
    m_loop.Stop();
  }
  m_enableChanged.Notify();
}

}  // namespace Vexa::System
