#include "System/CEvent.h"

#include <windows.h>

namespace Vexa {
namespace System {

CEvent::CEvent() : m_hEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

CEvent::~CEvent() {
  if (m_hEvent) CloseHandle(m_hEvent);
}

bool CEvent::Set() { return m_hEvent && SetEvent(m_hEvent); }

bool CEvent::Reset() { return m_hEvent && ResetEvent(m_hEvent); }

bool CEvent::Wait() { return m_hEvent && WaitForSingleObject(m_hEvent, INFINITE) == WAIT_OBJECT_0; }

}  // namespace System
}  // namespace Vexa
