#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "System/CWaitableEvent.h"
#include "System/IClock.h"

namespace VexaTest {

// A clock that only moves when the test moves it, for one message loop.
// Counter ticks are microseconds. The loop's timed waits never time out on
// their own: real time means nothing here. Settle lets the loop act on the
// current time and returns once it sleeps again, having run all that was due.
class CManualClock : public Vexa::System::IClock {
 public:
  static constexpr int64_t kFrequency = 1000000;

  int64_t GetCounter() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::this_thread::get_id() == m_loopThread && !m_readSinceWait) {
      m_readSinceWait = true;
      m_firstReadVersion = m_version;
    }
    return m_now;
  }

  bool GetFrequency(int64_t& frequency) const override {
    frequency = kFrequency;
    return true;
  }

  bool Wait(Vexa::System::CWaitableEvent& event, int milliseconds) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_loopThread = std::this_thread::get_id();
      const bool stale = !m_readSinceWait || m_firstReadVersion != m_version;
      m_readSinceWait = false;
      if (milliseconds == 0 || stale) {
        // Time moved since the loop looked: let it look again.
        return event.Wait(0);
      }
      m_pWaiting = &event;
      m_blocked = true;
      m_lastTimeout = milliseconds;
      m_changed.notify_all();
    }
    const bool waited = event.Wait(-1);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blocked = false;
    m_pWaiting = nullptr;
    return waited;
  }

  // Moves time on; any thread, also the loop's (a command that "takes" time).
  void Advance(int64_t milliseconds) { AdvanceMicroseconds(milliseconds * 1000); }

  void AdvanceMicroseconds(int64_t microseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now += microseconds * (kFrequency / 1000000);
    ++m_version;
  }

  int64_t NowMilliseconds() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now / (kFrequency / 1000);
  }

  // Wakes the loop and waits until it sleeps again with the current time
  // seen; false when it did not within a generous limit.
  bool Settle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_version;
    if (m_pWaiting) m_pWaiting->Set();
    return m_changed.wait_for(lock, std::chrono::seconds(3),
                              [this] { return m_blocked && m_firstReadVersion == m_version; });
  }

  // Moves time on to the given instant, unless it is already past it.
  bool AdvanceToAndSettle(int64_t milliseconds) {
    const int64_t now = NowMilliseconds();
    if (milliseconds > now) Advance(milliseconds - now);
    return Settle();
  }

  // The time-out of the loop's last sleep, as it asked for it.
  int GetLastTimeout() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastTimeout;
  }

  bool AdvanceAndSettle(int64_t milliseconds) {
    Advance(milliseconds);
    return Settle();
  }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  int64_t m_now = 0;
  uint64_t m_version = 0;
  mutable uint64_t m_firstReadVersion = ~uint64_t(0);
  mutable bool m_readSinceWait = false;
  std::thread::id m_loopThread;
  bool m_blocked = false;
  int m_lastTimeout = 0;
  Vexa::System::CWaitableEvent* m_pWaiting = nullptr;
};

}  // namespace VexaTest
