#include "System/CMTEventProvider.h"

#include "Core/CAutoLock.h"

namespace Vexa::System {

CMTEventProvider::~CMTEventProvider() {
  // Destroyed by a listener of its own pass: that thread holds the section
  // once per running pass, and the passes will not unlock a dead object.
  for (int pass = GetPassDepth(); pass > 0; --pass) Unlock();
}

void CMTEventProvider::AddListener(Core::ICommand* listener) {
  Core::CAutoLock lock(this);
  CEventProvider::AddListener(listener);  // re-enters through AppendListener
}

void CMTEventProvider::AppendListener(Core::ICommand* listener) {
  Core::CAutoLock lock(this);
  CEventProvider::AppendListener(listener);
}

void CMTEventProvider::RemoveListener(Core::ICommand* listener) {
  Core::CAutoLock lock(this);
  CEventProvider::RemoveListener(listener);
}

void CMTEventProvider::ReleaseListener(Core::ICommand*& listener, bool destroy) {
  Core::CAutoLock lock(this);
  CEventProvider::ReleaseListener(listener, destroy);
}

void CMTEventProvider::Notify() const {
  // Firing is const for callers; the section is not part of the observable state.
  CMTEventProvider* self = const_cast<CMTEventProvider*>(this);
  self->Lock();
  if (RunPass()) self->Unlock();
}

}  // namespace Vexa::System
