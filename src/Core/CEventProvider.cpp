/*
 * Forwards registration and notification to one listener list, which also runs the passes.
 */
#include "Core/CEventProvider.h"

namespace Vexa::Core {

void CEventProvider::AddListener(ICommand* listener) { AppendListener(listener); }

void CEventProvider::AppendListener(ICommand* listener) { m_listeners.Append(listener); }

void CEventProvider::RemoveListener(ICommand* listener) { m_listeners.Remove(listener); }

void CEventProvider::ReleaseListener(ICommand*& listener, bool destroy) {
  m_listeners.Release(listener, destroy);
}

void CEventProvider::Notify() const { RunPass(); }

// Run's result is returned directly: a listener may have destroyed this object, so no member may
// be read afterwards.
bool CEventProvider::RunPass() const {
  return m_listeners.Run([](ICommand* listener) { listener->Execute(); });
}

int CEventProvider::GetPassDepth() const { return m_listeners.GetPassDepth(); }

}  // namespace Vexa::Core
