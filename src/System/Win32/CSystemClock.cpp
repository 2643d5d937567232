/*
 * Reads time from the performance counter: a counter difference divided by the frequency gives
 * seconds. Without a usable frequency GetFrequency stores 0 and returns false.
 */
#include <windows.h>

#include "System/IClock.h"

namespace Vexa::System {

int64_t CSystemClock::GetCounter() const {
  LARGE_INTEGER now;
  if (!QueryPerformanceCounter(&now)) return 0;
  return now.QuadPart;
}

bool CSystemClock::GetFrequency(int64_t& frequency) const {
  LARGE_INTEGER value;
  if (!QueryPerformanceFrequency(&value) || value.QuadPart <= 0) {
    frequency = 0;
    return false;
  }
  frequency = value.QuadPart;
  return true;
}

}  // namespace Vexa::System
