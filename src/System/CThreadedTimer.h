#pragma once

#include "Core/IEnable.h"
#include "System/CMTEventProvider.h"
#include "System/CMessageLoop.h"
#include "System/CTimerWithThreadSynchronization.h"
#include "System/IClock.h"
#include "System/IThreadInvoker.h"
#include "System/ITimerProvider.h"

namespace Vexa::System {

// A timer provider clocked by a private message-loop thread whose commands
// still run on the thread of a given invoker (the GUI thread). Disabled when
// built: timers may be added, and tick once it is enabled. Use it from the
// invoker's thread and destroy it there, before the invoker.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable {
 public:
  // The clock must outlive the timer; null means the system clock.
  explicit CThreadedTimer(IThreadInvoker* invoker, IClock* clock = nullptr);
  ~CThreadedTimer() override;

  CThreadedTimer(const CThreadedTimer&) = delete;
  CThreadedTimer& operator=(const CThreadedTimer&) = delete;

  void AddTimer(int milliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChanged; }
  // True starts the loop's thread, false stops it and waits for it. A thread
  // that cannot be created leaves the timer disabled.
  void Enable(bool enable) override;

 private:
  CMessageLoop m_loop;
  CTimerWithThreadSynchronization m_synchronizedTimer;
  bool m_enabled;
  mutable CMTEventProvider m_enableChanged;
};

}  // namespace Vexa::System
