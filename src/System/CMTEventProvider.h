#pragma once

#include "Core/CEventProvider.h"
#include "System/CCriticalSection.h"

namespace Vexa::System {

// CEventProvider whose registrations and passes run under its own critical
// section, so it may be used from any thread. Listeners run with the section
// held: another thread that adds, removes or fires waits for the whole pass,
// while a listener on the notifying thread may do all of that without
// blocking. A listener must not wait for a thread that needs this provider.
class CMTEventProvider : public Core::CEventProvider, public CCriticalSection {
 public:
  CMTEventProvider() = default;
  ~CMTEventProvider() override;

  void AddListener(Core::ICommand* listener) override;
  void AppendListener(Core::ICommand* listener) override;
  void RemoveListener(Core::ICommand* listener) override;
  void ReleaseListener(Core::ICommand*& listener, bool destroy) override;

  void Notify() const override;
};

}  // namespace Vexa::System
