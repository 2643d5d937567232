#pragma once

#include <atomic>
#include <list>

#include "Core/ICommand.h"
#include "Core/IRefreshTime.h"
#include "Core/TOwnership.h"
#include "System/CCriticalSection.h"
#include "System/IThreadInvoker.h"
#include "System/ITimerProvider.h"

namespace Vexa::System {

// A thread invoker that queues posted commands and runs them in one batch at
// each refresh tick of a timer provider, so that work posted from other
// threads reaches the provider's thread at a bounded rate. Synchronous calls
// go straight to the wrapped invoker.
//
// PostInvoke may come from any thread. Lock order: tick lock, then queue lock;
// commands run with only the tick lock held.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime {
 public:
  CThreadInvokerSerializer(IThreadInvoker* invoker, ITimerProvider* timerProvider);
  ~CThreadInvokerSerializer() override;

  CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
  CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

  bool Invoke(Core::ICommand* command, bool owned) override;
  bool PostInvoke(Core::ICommand* command, bool owned) override;

  // The refresh tick: runs, in posting order, the commands queued when it
  // started; those posted meanwhile wait for the next tick.
  void Execute() override;

  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  void Register();
  void Unregister();
  bool IsRegistered() const { return m_registered.load(); }

  // Drops every queued command without running it (owned ones are deleted).
  void Clear();

 private:
  using CRecord = Core::TOwnership<Core::ICommand>;

  std::list<CRecord*> m_queue;
  // The batch of the running tick, under the queue lock.
  std::list<CRecord*> m_batch;
  ITimerProvider* m_pTimerProvider;
  IThreadInvoker* m_pInvoker;
  CCriticalSection m_queueLock;
  CCriticalSection m_tickLock;
  int m_refreshTime;
  std::atomic<bool> m_registered;
};

}  // namespace Vexa::System
