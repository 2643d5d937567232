/*
 * Stores a state and announces changes; the equality test stops a listener that re-applies the
 * value from looping.
 */
#include "Core/CEnable.h"

namespace Vexa::Core {

bool CEnable::IsEnabled() const { return m_enabled; }

IEventProvider& CEnable::GetEnableChangedEvent() const { return m_enableChangedEvent; }

void CEnable::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  m_enableChangedEvent.Notify();
}

}  // namespace Vexa::Core
