#include "System/CMessageLoop.h"

#include "Core/CAutoLock.h"
#include "Core/TCommand.h"

namespace Vexa::System {

// What a caller of Invoke waits on; lives on the caller's stack.
struct CMessageLoop::SSyncCall {
  CEvent done;
  bool executed = false;
};

struct CMessageLoop::SInvocation {
  SInvocation(Core::ICommand* command, bool owned, SSyncCall* call)
      : command(command, owned ? 1 : 0), sync(call) {}
  Core::TOwnership<Core::ICommand> command;
  SSyncCall* sync;
};

struct CMessageLoop::STimer {
  STimer(IClock* clock, Core::ICommand* command) : watch(clock), period(0), command(command) {}
  // Watch, period and due are under the timer lock.
  CPreciseCPUWatch watch;
  int64_t period;
  Core::ICommand* command;
  bool due = false;
  // Held while the command runs.
  CCriticalSection lock;
  // Set under the timer lock, read under the record lock before a run.
  std::atomic<bool> removed{false};
};

namespace {

int64_t PeriodTicks(int64_t frequency, int milliseconds) {
  const int64_t ticks = frequency * milliseconds / 1000;
  return ticks > 0 ? ticks : 1;
}

// Deletes a loop on a thread of its own, for the loop's own thread cannot
// wait for itself.
class CLoopDeleter : public CThread {
 public:
  explicit CLoopDeleter(CMessageLoop* loop) : CThread(this), m_pLoop(loop) {
    SetRoutine(&CLoopDeleter::Routine);
  }

 private:
  static bool Routine(void* userData) {
    CLoopDeleter* self = static_cast<CLoopDeleter*>(userData);
    delete self->m_pLoop;  // waits until the releasing command has returned
    delete self;           // the thread entry no longer touches its CThread
    return true;
  }

  CMessageLoop* m_pLoop;
};

}  // namespace

CMessageLoop::CMessageLoop(IClock* clock)
    : m_pClock(clock ? clock : &CSystemClock::GetInstance()),
      m_run(false),
      m_running(false),
      m_thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run)),
      m_waitTimeout(-1),
      m_timerSerializer(this),
      m_loopThreadId(0) {}

CMessageLoop::~CMessageLoop() {
  Stop();
  DiscardAll();
}

bool CMessageLoop::StartThread() { return m_thread.Start() != nullptr; }

bool CMessageLoop::Start() {
  m_run.store(true);
  if (!StartThread()) {
    // Nothing would ever signal the started event.
    m_run.store(false);
    return false;
  }
  m_startedEvent.Wait();
  return true;
}

void CMessageLoop::Stop() {
  if (!m_running.load()) return;
  m_run.store(false);
  m_wakeEvent.Set();
  if (m_thread.IsCurrentThread() || m_loopThreadId.load() == 0) return;
  // The thread's own handle: a thread id may already name another thread.
  m_thread.Wait(-1);
}

void CMessageLoop::Destroy(CMessageLoop* loop) {
  if (!loop) return;
  if (!loop->m_thread.IsCurrentThread()) {
    delete loop;
    return;
  }
  CLoopDeleter* deleter = new CLoopDeleter(loop);
  if (!deleter->Start()) {
    // Better a leaked loop than one freed under its running command.
    delete deleter;
    loop->Stop();
  }
}

void CMessageLoop::Run() {
  // The id first: Stop trusts a running loop to have one.
  m_loopThreadId.store(CThread::GetCurrentThreadId());
  m_running.store(true);
  // The first pass runs at once: work queued while stopped, fresh time-outs.
  m_waitTimeout = 0;
  m_startedEvent.Set();
  while (true) {
    m_pClock->Wait(m_wakeEvent, m_waitTimeout);
    RunPass();
    if (!m_run.load()) break;
    m_waitTimeout = ComputeTimeout();
    if (!m_run.load()) break;
  }
  m_startedEvent.Reset();
  m_running.store(false);
}

void CMessageLoop::RunPass() {
  bool ranSomething = true;
  while (ranSomething) {
    ranSomething = false;
    if (!m_run.load()) return;

    SInvocation* invocation = nullptr;
    {
      Core::CAutoLock lock(&m_queueLock);
      if (!m_queue.empty()) {
        invocation = m_queue.front();
        m_queue.pop_front();
      }
    }
    if (invocation) {
      if (invocation->command.Get()) invocation->command->Execute();
      if (invocation->sync) {
        invocation->sync->executed = true;
        invocation->sync->done.Set();
      }
      delete invocation;
      ranSomething = true;
    }

    std::shared_ptr<STimer> timer;
    {
      Core::CAutoLock lock(&m_timerLock);
      if (!m_due.empty()) {
        timer = m_due.front();
        m_due.pop_front();
        timer->due = false;
        // The next period counts from the start of this run.
        timer->watch.Start();
      }
    }
    if (timer) {
      ExecuteTimer(timer);
      ranSomething = true;
    }
  }
}

void CMessageLoop::ExecuteTimer(const std::shared_ptr<STimer>& timer) {
  Core::CAutoLock lock(&timer->lock);
  // A removal from another thread may have come between the due list and here.
  if (!timer->removed.load() && timer->command) timer->command->Execute();
}

int CMessageLoop::ComputeTimeout() {
  CPreciseCPUWatch computation(m_pClock);
  computation.Start();
  bool any = false;
  int64_t earliest = 0;
  {
    Core::CAutoLock lock(&m_timerLock);
    for (auto& entry : m_timers) {
      STimer* timer = entry.second.get();
      int64_t remaining = timer->period - timer->watch.GetElapsedTicks();
      if (remaining <= 0) {
        if (!timer->due) {
          // Reset: it must not count as due again before it has run.
          timer->watch.Reset();
          timer->due = true;
          m_due.push_back(entry.second);
        }
        remaining = 0;
      }
      const int64_t deadline = computation.GetElapsedTicks() + remaining;
      if (!any || deadline < earliest) earliest = deadline;
      any = true;
    }
    if (earliest < 0) earliest = 0;
    if (!m_due.empty()) {
      earliest = 0;
      any = true;
    }
  }
  if (!any) return -1;
  int64_t remaining = earliest - computation.GetElapsedTicks();
  if (remaining <= 0) return 0;
  const int64_t frequency = computation.GetFrequency();
  if (frequency <= 0) return 1;
  const int timeout =
      static_cast<int>(static_cast<double>(remaining) * 1000.0 / static_cast<double>(frequency) + 0.5);
  // Less than half a millisecond to go: a 0 wait would spin until then.
  return timeout > 0 ? timeout : 1;
}

bool CMessageLoop::Invoke(Core::ICommand* command, bool owned) {
  if (!command) return false;
  if (m_thread.IsCurrentThread()) {
    command->Execute();
    if (owned) delete command;
    return true;
  }
  SSyncCall call;
  {
    // Woken under the lock: once the call is queued, a destructor running on
    // another thread may release it and free the loop as soon as it gets
    // the lock, so nothing of the loop is touched after the lock is left.
    Core::CAutoLock lock(&m_queueLock);
    m_queue.push_front(new SInvocation(command, owned, &call));
    m_wakeEvent.Set();
  }
  call.done.Wait();
  // The loop may be gone now: touch nothing but the call.
  return call.executed;
}

bool CMessageLoop::PostInvoke(Core::ICommand* command, bool owned) {
  if (!command) return false;
  {
    Core::CAutoLock lock(&m_queueLock);
    m_queue.push_back(new SInvocation(command, owned, nullptr));
    m_wakeEvent.Set();
  }
  return true;
}

void CMessageLoop::AddTimer(int milliseconds, Core::ICommand* command) {
  if (!command) return;
  // A period of 0 or less would make the timer due at every pass: a busy loop.
  if (milliseconds < 1) milliseconds = 1;
  int64_t frequency = 0;
  m_pClock->GetFrequency(frequency);
  const int64_t period = PeriodTicks(frequency, milliseconds);
  {
    Core::CAutoLock lock(&m_timerLock);
    std::shared_ptr<STimer>& timer = m_timers[command];
    if (!timer) {
      timer = std::make_shared<STimer>(m_pClock, command);
    } else if (timer->due) {
      m_due.remove(timer);
      timer->due = false;
    }
    timer->period = period;
    timer->watch.Start();
  }
  m_wakeEvent.Set();
}

void CMessageLoop::RemoveTimer(Core::ICommand*& command, bool destroy) {
  std::shared_ptr<STimer> timer;
  {
    Core::CAutoLock lock(&m_timerLock);
    auto found = m_timers.find(command);
    if (found != m_timers.end()) {
      timer = found->second;
      m_timers.erase(found);
      if (timer->due) {
        m_due.remove(timer);
        timer->due = false;
      }
      timer->removed.store(true);
    }
  }
  if (timer) {
    // Waits for a run on the loop's thread; outside the timer lock, which
    // that run's command may take. Inside its own run it re-enters at once.
    timer->lock.Lock();
    timer->lock.Unlock();
  }
  if (destroy) {
    delete command;
    command = nullptr;
  }
}

int CMessageLoop::GetPendingInvocationCount() const {
  Core::CAutoLock lock(&m_queueLock);
  return static_cast<int>(m_queue.size());
}

void CMessageLoop::DiscardAll() {
  std::list<SInvocation*> queue;
  {
    Core::CAutoLock lock(&m_queueLock);
    queue.swap(m_queue);
  }
  for (SInvocation* invocation : queue) {
    SSyncCall* call = invocation->sync;
    delete invocation;  // deletes an owned command, runs none
    // A caller still waiting in Invoke is told the command did not run.
    if (call) call->done.Set();
  }

  Core::CAutoLock lock(&m_timerLock);
  m_timers.clear();
  m_due.clear();
}

CMessageLoopThread::CMessageLoopThread(IClock* clock) : CMessageLoop(clock) { Start(); }

}  // namespace Vexa::System
