#pragma once

#include <cstdint>

namespace Vexa::System {

class CWaitableEvent;

// The time base of stopwatches and of a message loop's sleep: a counter with
// its frequency, and the timed wait on the loop's wake event. Injected so that
// time-based behaviour can be driven by hand.
class IClock {
 public:
  virtual int64_t GetCounter() const = 0;
  // Counter ticks per second; false when the platform has no such counter.
  virtual bool GetFrequency(int64_t& frequency) const = 0;
  // CWaitableEvent::Wait as seen by this clock's time (negative: without limit).
  virtual bool Wait(CWaitableEvent& event, int milliseconds) = 0;
  virtual ~IClock() = default;
};

// The high-resolution counter of the machine and real waits.
class CSystemClock : public IClock {
 public:
  // The process-wide instance used when no clock is given.
  static CSystemClock& GetInstance();

  int64_t GetCounter() const override;
  bool GetFrequency(int64_t& frequency) const override;
  bool Wait(CWaitableEvent& event, int milliseconds) override;
};

}  // namespace Vexa::System
