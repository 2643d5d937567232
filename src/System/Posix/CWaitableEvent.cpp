#include "System/CWaitableEvent.h"

#include <chrono>

#include "System/Posix/SEventState.h"

namespace Vexa {
namespace System {

CWaitableEvent::CWaitableEvent() : m_hEvent(new SEventState) {}

CWaitableEvent::~CWaitableEvent() { delete EventState(m_hEvent); }

bool CWaitableEvent::Set() {
  SEventState* state = EventState(m_hEvent);
  // Notified under the mutex: a waiter that sees the flag may destroy the
  // event at once (a caller's done event), so nothing may touch it after.
  std::lock_guard<std::mutex> lock(state->mutex);
  state->set = true;
  state->signalled.notify_one();
  return true;
}

bool CWaitableEvent::Wait(int milliseconds) {
  SEventState* state = EventState(m_hEvent);
  std::unique_lock<std::mutex> lock(state->mutex);
  if (milliseconds < 0)
    state->signalled.wait(lock, [state] { return state->set; });
  else
    state->signalled.wait_for(lock, std::chrono::milliseconds(milliseconds), [state] { return state->set; });
  // A successful wait consumes the signal; after a time-out it is clear anyway.
  state->set = false;
  return true;
}

}  // namespace System
}  // namespace Vexa
