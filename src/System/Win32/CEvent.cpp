/*
 * A manual-reset kernel event: Set releases every waiter and lasts until Reset. Without a handle,
 * Set, Reset and Wait return false.
 */
#include "System/CEvent.h"

#include "System/Win32/KernelEvent.h"

namespace Vexa::System {

CEvent::CEvent() : m_hEvent(CreateKernelEvent(true)) {}

CEvent::~CEvent() { CloseKernelEvent(m_hEvent); }

bool CEvent::Set() { return SetKernelEvent(m_hEvent); }

bool CEvent::Reset() { return m_hEvent && ResetEvent(m_hEvent); }

bool CEvent::Wait() { return m_hEvent && WaitForSingleObject(m_hEvent, INFINITE) == WAIT_OBJECT_0; }

}  // namespace Vexa::System
