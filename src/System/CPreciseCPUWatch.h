#pragma once

#include <cstdint>

#include "System/IClock.h"

namespace Vexa::System {

// High-resolution stopwatch in counter ticks, with the cost of one counter
// read subtracted. A new or reset watch reads 0. Not thread-safe.
class CPreciseCPUWatch {
 public:
  // The clock must outlive the watch; null means the system clock.
  explicit CPreciseCPUWatch(IClock* clock = nullptr);
  virtual ~CPreciseCPUWatch() = default;

  void Start();
  // Stopped at 0 until the next Start.
  void Reset();
  // Never negative.
  int64_t GetElapsedTicks() const;
  int64_t GetFrequency() const { return m_frequency; }
  bool IsFrequencyAvailable() const { return m_frequencyAvailable; }

 private:
  IClock* m_pClock;
  int64_t m_start;
  int64_t m_stop;
  bool m_running;
  int64_t m_frequency;
  bool m_frequencyAvailable;
  int64_t m_overhead;
};

}  // namespace Vexa::System
