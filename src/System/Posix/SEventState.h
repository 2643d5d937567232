#pragma once

#include <condition_variable>
#include <mutex>

namespace Vexa {
namespace System {

// The POSIX stand-in for a kernel event: a flag guarded by a mutex, waited on
// through a condition variable.
struct SEventState {
  std::mutex mutex;
  std::condition_variable signalled;
  bool set = false;
};

inline SEventState* EventState(void* handle) { return static_cast<SEventState*>(handle); }

}  // namespace System
}  // namespace Vexa
