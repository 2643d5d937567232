/*
 * Measures elapsed counter ticks by subtracting the start value and the cost of one counter read,
 * which the constructor takes from two reads in a row.
 */
#include "System/CPreciseCPUWatch.h"

namespace Vexa::System {

CPreciseCPUWatch::CPreciseCPUWatch(IClock* clock)
    : m_pClock(clock ? clock : &CSystemClock::GetInstance()),
      m_start(0),
      m_stop(0),
      m_running(false),
      m_frequency(0),
      m_frequencyAvailable(false),
      m_overhead(0) {
  m_frequencyAvailable = m_pClock->GetFrequency(m_frequency);
  const int64_t first = m_pClock->GetCounter();
  const int64_t second = m_pClock->GetCounter();
  m_overhead = second - first;
  m_stop = m_overhead;
}

void CPreciseCPUWatch::Start() {
  m_running = true;
  m_start = m_pClock->GetCounter();
}

void CPreciseCPUWatch::Reset() {
  m_start = m_pClock->GetCounter();
  m_stop = m_start + m_overhead;
  m_running = false;
}

int64_t CPreciseCPUWatch::GetElapsedTicks() const {
  const int64_t end = m_running ? m_pClock->GetCounter() : m_stop;
  const int64_t elapsed = end - m_overhead - m_start;
  // With an overhead of 3, a start at 100 and a read at 102 the difference is -1, so the result is
  // held at 0.
  return elapsed < 0 ? 0 : elapsed;
}

}  // namespace Vexa::System
