#pragma once

#include "Core/ICommand.h"

namespace Vexa::System {

// Runs commands periodically on the provider's thread. The command pointer is
// the timer's key and the provider never owns it: adding a registered command
// again changes its period and restarts its timing.
class ITimerProvider {
 public:
  virtual void AddTimer(int milliseconds, Core::ICommand* command) = 0;
  // Stops the command's timer; with destroy true also deletes the command and
  // nulls the caller's pointer. An unknown command is only deleted (if asked).
  virtual void RemoveTimer(Core::ICommand*& command, bool destroy) = 0;
  virtual ~ITimerProvider() = default;
};

}  // namespace Vexa::System
