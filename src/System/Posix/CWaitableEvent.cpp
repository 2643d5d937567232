#include "System/CWaitableEvent.h"

#include <chrono>

#include "System/Posix/SEventState.h"

namespace Vexa::System {

CWaitableEvent::CWaitableEvent() : m_hEvent(new SEventState) {}

CWaitableEvent::~CWaitableEvent() { delete EventState(m_hEvent); }

bool CWaitableEvent::Set() { return SignalEventState(m_hEvent, false); }

bool CWaitableEvent::Wait(int milliseconds) {
  SEventState* state = EventState(m_hEvent);
  std::unique_lock<std::mutex> lock(state->mutex);
  if (milliseconds < 0)
    WaitForEventState(*state, lock);
  else
    state->signalled.wait_for(lock, std::chrono::milliseconds(milliseconds), [state] { return state->set; });
  // A successful wait consumes the signal; after a time-out it is clear anyway.
  state->set = false;
  return true;
}

}  // namespace Vexa::System
