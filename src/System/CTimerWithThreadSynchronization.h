#pragma once

#include <atomic>
#include <memory>
#include <unordered_map>

#include "Core/ICommand.h"
#include "System/CCriticalSection.h"
#include "System/IThreadInvoker.h"
#include "System/ITimerProvider.h"

namespace Vexa::System {

// Turns each tick of a base provider (on its own thread) into one execution
// posted to an invoker's thread. While an execution is pending, ticks are
// dropped, at most 16 in a row.
//
// AddTimer, RemoveTimer, the posted executions and destruction belong to the
// invoker's thread; the adapters' ticks run on the base provider's thread and
// touch only the adapter and the invoker. The owner stops the base provider
// before destroying this object; executions still queued at the invoker then
// do nothing.
class CTimerWithThreadSynchronization : public virtual ITimerProvider {
 public:
  // The base provider's timer for one user command.
  class CThreadSyncCommandAdapter : public virtual Core::ICommand {
   public:
    CThreadSyncCommandAdapter(Core::ICommand* command, CTimerWithThreadSynchronization* owner);

    // The tick: posts one execution unless one is pending.
    void Execute() override;

   private:
    friend class CTimerWithThreadSynchronization;

    Core::ICommand* m_pCommand;
    CTimerWithThreadSynchronization* m_pOwner;
    bool m_ready;
    CCriticalSection m_lock;
    int m_dropCount;
  };

  CTimerWithThreadSynchronization(ITimerProvider* baseProvider, IThreadInvoker* invoker);
  ~CTimerWithThreadSynchronization() override;

  CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
  CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

  void AddTimer(int milliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  // A posted execution: runs the command unless its timer was removed.
  void OnTick(Core::ICommand* command);

 private:
  // What posted executions hold instead of the owner: null once it is gone.
  struct SLink {
    std::atomic<CTimerWithThreadSynchronization*> owner;
  };
  class CPostedTick;

  ITimerProvider* m_pBaseProvider;
  IThreadInvoker* m_pInvoker;
  std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_adapters;
  std::shared_ptr<SLink> m_link;
};

}  // namespace Vexa::System
