#include "System/CWaitableEvent.h"

#include <windows.h>

namespace Vexa {
namespace System {

CWaitableEvent::CWaitableEvent() : m_hEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

CWaitableEvent::~CWaitableEvent() {
  if (m_hEvent) CloseHandle(m_hEvent);
}

bool CWaitableEvent::Set() { return m_hEvent && SetEvent(m_hEvent); }

bool CWaitableEvent::Wait(int milliseconds) {
  if (!m_hEvent) return false;
  const DWORD result =
      WaitForSingleObject(m_hEvent, milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds));
  return result == WAIT_OBJECT_0 || result == WAIT_TIMEOUT;
}

}  // namespace System
}  // namespace Vexa
