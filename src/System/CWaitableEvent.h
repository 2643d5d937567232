#pragma once

namespace Vexa::System {

// Auto-reset kernel event, not signalled when created: a successful wait
// resets it. It is a flag, not a counter: two Sets before a wait release one.
class CWaitableEvent {
 public:
  CWaitableEvent();
  virtual ~CWaitableEvent();

  CWaitableEvent(const CWaitableEvent&) = delete;
  CWaitableEvent& operator=(const CWaitableEvent&) = delete;

  bool Set();
  // Waits at most the given time (negative: without limit). A time-out also
  // returns true; false only when the wait itself fails.
  bool Wait(int milliseconds);

 private:
  void* m_hEvent;
};

}  // namespace Vexa::System
