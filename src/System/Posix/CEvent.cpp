/*
 * A manual-reset event over the shared flag, mutex and condition variable: Set wakes every waiter
 * and stays in force until Reset.
 */
#include "System/CEvent.h"

#include "System/Posix/SEventState.h"

namespace Vexa::System {

CEvent::CEvent() : m_hEvent(new SEventState) {}

CEvent::~CEvent() { delete EventState(m_hEvent); }

bool CEvent::Set() { return SignalEventState(m_hEvent, true); }

bool CEvent::Reset() {
  SEventState* state = EventState(m_hEvent);
  std::lock_guard<std::mutex> lock(state->mutex);
  state->set = false;
  return true;
}

bool CEvent::Wait() {
  SEventState* state = EventState(m_hEvent);
  std::unique_lock<std::mutex> lock(state->mutex);
  // The flag stays set afterwards, so later waits return at once.
  WaitForEventState(*state, lock);
  return true;
}

}  // namespace Vexa::System
