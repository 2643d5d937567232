/*
 * Supplies one shared system clock, built on first use, and hands waits to the event.
 */
#include "System/CWaitableEvent.h"
#include "System/IClock.h"

namespace Vexa::System {

CSystemClock& CSystemClock::GetInstance() {
  static CSystemClock instance;
  return instance;
}

bool CSystemClock::Wait(CWaitableEvent& event, int milliseconds) { return event.Wait(milliseconds); }

}  // namespace Vexa::System
