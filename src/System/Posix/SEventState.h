#pragma once

#include <condition_variable>
#include <mutex>

namespace Vexa::System {

// The POSIX stand-in for a kernel event: a flag guarded by a mutex, waited on
// through a condition variable.
struct SEventState {
  std::mutex mutex;
  std::condition_variable signalled;
  bool set = false;
};

inline SEventState* EventState(void* handle) { return static_cast<SEventState*>(handle); }

// Raises the flag and wakes every waiter (a manual-reset event) or one (an
// auto-reset event). Notified under the mutex: a waiter that sees the flag
// may destroy the event at once (a caller's done event), so nothing may touch
// it after. True, as a kernel event's Set.
inline bool SignalEventState(void* handle, bool wakeAll) {
  SEventState* state = EventState(handle);
  std::lock_guard<std::mutex> lock(state->mutex);
  state->set = true;
  if (wakeAll)
    state->signalled.notify_all();
  else
    state->signalled.notify_one();
  return true;
}

// Waits without limit for the flag, holding the mutex on return.
inline void WaitForEventState(SEventState& state, std::unique_lock<std::mutex>& lock) {
  state.signalled.wait(lock, [&state] { return state.set; });
}

}  // namespace Vexa::System
