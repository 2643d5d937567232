/*
 * An auto-reset kernel event: the kernel clears the signal as it releases a waiter. Without a
 * handle Set and Wait return false at once, even when the wait has no limit.
 */
#include "System/CWaitableEvent.h"

#include "System/Win32/KernelEvent.h"

namespace Vexa::System {

CWaitableEvent::CWaitableEvent() : m_hEvent(CreateKernelEvent(false)) {}

CWaitableEvent::~CWaitableEvent() { CloseKernelEvent(m_hEvent); }

bool CWaitableEvent::Set() { return SetKernelEvent(m_hEvent); }

bool CWaitableEvent::Wait(int milliseconds) {
  if (!m_hEvent) return false;
  const DWORD result =
      WaitForSingleObject(m_hEvent, milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds));
  return result == WAIT_OBJECT_0 || result == WAIT_TIMEOUT;
}

}  // namespace Vexa::System
