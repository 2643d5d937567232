#pragma once

#include "Core/ICommand.h"

namespace Vexa::System {

// Runs commands on another thread. With owned true the invoker deletes the
// command after its run; with false the caller keeps it alive until then.
class IThreadInvoker {
 public:
  // Runs the command on the invoker's thread and waits for it.
  virtual bool Invoke(Core::ICommand* command, bool owned) = 0;
  // Queues the command for the invoker's thread and returns at once.
  virtual bool PostInvoke(Core::ICommand* command, bool owned) = 0;
  virtual ~IThreadInvoker() = default;
};

}  // namespace Vexa::System
