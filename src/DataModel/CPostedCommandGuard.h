#pragma once

#include <memory>

#include "Core/ICommand.h"
#include "System/IThreadInvoker.h"

namespace Vexa::DataModel {

// Lets an object post its own member commands to an invoker it does not
// control and still be destroyed while they wait in its queue.
//
// Each Post hands the invoker a small owned ticket that shares a state with
// the guard; Revoke (or the guard's destruction) marks that state, and a
// ticket that runs afterwards does nothing. The invoker deletes the tickets,
// run or not, so nothing outlives them and nothing is leaked.
//
//   m_guard.Post(m_pGuiInvoker, &m_updateCommand);  // any thread
//   ...
//   m_guard.Revoke();  // in the destructor, before the members go
class CPostedCommandGuard {
 public:
  CPostedCommandGuard();
  ~CPostedCommandGuard();

  CPostedCommandGuard(const CPostedCommandGuard&) = delete;
  CPostedCommandGuard& operator=(const CPostedCommandGuard&) = delete;

  // Queues the command through a ticket; false (and nothing queued) when the
  // invoker is null or refuses. The command must live until Revoke.
  bool Post(System::IThreadInvoker* invoker, Core::ICommand* command);

  // From its return on, no ticket runs its command. A ticket running on
  // another thread is waited for; one running on this thread (a command that
  // led to the owner's destruction) goes on to its end.
  void Revoke();

 private:
  struct SState;
  class CTicket;

  std::shared_ptr<SState> m_pState;
};

}  // namespace Vexa::DataModel
