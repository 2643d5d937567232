#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "Core/ICommand.h"
#include "Core/TOwnership.h"
#include "Core/TSingletonInstance.h"
#include "System/CCriticalSection.h"
#include "System/CEvent.h"
#include "System/CPreciseCPUWatch.h"
#include "System/CThread.h"
#include "System/CTimerSerializer.h"
#include "System/CWaitableEvent.h"
#include "System/IClock.h"
#include "System/IThreadInvoker.h"
#include "System/ITimerProvider.h"

namespace Vexa::System {

// The framework's worker thread: runs commands handed to it from any thread
// (waiting for them or not) and periodic timers, and sleeps in between.
// A synchronous Invoke runs before every posted command; posted commands run
// in posting order; invocations and due timers alternate one by one.
//
// Locks: the queue lock guards the queue; the timer lock guards the timer map,
// the due list and the timers' periods and watches; a timer record's lock is
// held while its command runs. The timer lock is never held while waiting for
// a record lock, and no queue or timer lock is held while a command runs, so
// commands may use their own loop, timers included.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider {
 public:
  // The clock must outlive the loop; null means the system clock.
  explicit CMessageLoop(IClock* clock = nullptr);
  // Stops the loop; queued commands are dropped (owned ones deleted) and
  // callers still waiting in Invoke are released with false.
  ~CMessageLoop() override;

  CMessageLoop(const CMessageLoop&) = delete;
  CMessageLoop& operator=(const CMessageLoop&) = delete;

  // Starts the loop's thread and returns once it runs; false when the thread
  // could not be created. Call it only while the loop is not running.
  bool Start();
  // Ends the loop and waits for its thread, except when called on that
  // thread: the loop then ends when the current command returns. Never
  // delete a loop on its own thread; see Destroy.
  void Stop();
  bool IsRunning() const { return m_running.load(); }

  // On the loop's own thread the command runs at once. Returns false when
  // the loop was destroyed before the command could run.
  bool Invoke(Core::ICommand* command, bool owned) override;
  bool PostInvoke(Core::ICommand* command, bool owned) override;

  // The period counts from the start of each execution; missed periods are
  // not caught up. Periods below 1 ms are taken as 1 ms.
  void AddTimer(int milliseconds, Core::ICommand* command) override;
  // Returns once a running execution of the command has returned, except
  // inside that very execution, which goes on to its end.
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  // Timers added to it share one timer of this loop.
  CTimerSerializer& GetTimerSerializer() { return m_timerSerializer; }

  // Invocations waiting to run.
  int GetPendingInvocationCount() const;

  // Deletes a loop from any thread. On the loop's own thread a helper thread
  // deletes it, once the current command has returned.
  static void Destroy(CMessageLoop* loop);

 protected:
  // Creates the loop's thread.
  virtual bool StartThread();

 private:
  struct SSyncCall;
  struct SInvocation;
  struct STimer;

  void Run();
  // One run pass: invocations and due timers until both are empty.
  void RunPass();
  void ExecuteTimer(const std::shared_ptr<STimer>& timer);
  int ComputeTimeout();
  void DiscardAll();

  IClock* m_pClock;
  mutable CCriticalSection m_queueLock;
  std::list<SInvocation*> m_queue;
  // Shared: a record removed while it runs lives until that run is over.
  std::unordered_map<Core::ICommand*, std::shared_ptr<STimer>> m_timers;
  std::list<std::shared_ptr<STimer>> m_due;
  CCriticalSection m_timerLock;
  std::atomic<bool> m_run;
  std::atomic<bool> m_running;
  CWaitableEvent m_wakeEvent;
  CEvent m_startedEvent;
  CCommandThread m_thread;
  int m_waitTimeout;
  CTimerSerializer m_timerSerializer;
  std::atomic<uint32_t> m_loopThreadId;
};

// A message loop that runs from construction on: the process-wide loop that
// plug-in instances share through TSingletonInstance.
class CMessageLoopThread : public CMessageLoop {
 public:
  explicit CMessageLoopThread(IClock* clock = nullptr);
};

}  // namespace Vexa::System

namespace Vexa::Core {

// The last release of the shared loop may happen inside one of its commands.
template <>
struct TSingletonDeleter<System::CMessageLoopThread> {
  static void Delete(System::CMessageLoopThread* loop) { System::CMessageLoop::Destroy(loop); }
};

}  // namespace Vexa::Core
