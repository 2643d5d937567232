#include "System/CEvent.h"

#include "System/Posix/SEventState.h"

namespace Vexa {
namespace System {

CEvent::CEvent() : m_hEvent(new SEventState) {}

CEvent::~CEvent() { delete EventState(m_hEvent); }

bool CEvent::Set() {
  SEventState* state = EventState(m_hEvent);
  // Notified under the mutex: a waiter that sees the flag may destroy the
  // event at once (a caller's done event), so nothing may touch it after.
  std::lock_guard<std::mutex> lock(state->mutex);
  state->set = true;
  state->signalled.notify_all();
  return true;
}

bool CEvent::Reset() {
  SEventState* state = EventState(m_hEvent);
  std::lock_guard<std::mutex> lock(state->mutex);
  state->set = false;
  return true;
}

bool CEvent::Wait() {
  SEventState* state = EventState(m_hEvent);
  std::unique_lock<std::mutex> lock(state->mutex);
  state->signalled.wait(lock, [state] { return state->set; });
  return true;
}

}  // namespace System
}  // namespace Vexa
