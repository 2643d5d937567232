#include <chrono>

#include "System/IClock.h"

namespace Vexa::System {

// Nanoseconds of the steady clock stand in for the performance counter.
int64_t CSystemClock::GetCounter() const {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

bool CSystemClock::GetFrequency(int64_t& frequency) const {
  frequency = 1000000000;
  return true;
}

}  // namespace Vexa::System
