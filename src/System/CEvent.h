#pragma once

namespace Vexa::System {

// Manual-reset kernel event, not signalled when created: it stays signalled
// until Reset, releasing every wait in between. A failed creation leaves every
// call failing (false).
class CEvent {
 public:
  CEvent();
  virtual ~CEvent();

  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  bool Set();
  bool Reset();
  // Waits without limit; false only when the wait itself fails.
  bool Wait();

 private:
  void* m_hEvent;
};

}  // namespace Vexa::System
