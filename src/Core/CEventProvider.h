#pragma once

#include "Core/IEventProvider.h"
#include "Core/TListenerList.h"

namespace Vexa::Core {

// Single-threaded event provider: Notify calls every listener once, in
// registration order. Every use of one provider must come from one thread.
//
// A listener may fire the provider again (the nested pass skips listeners that
// are running), append listeners (reached by the same pass), remove or release
// listeners including itself, or destroy the provider's owner.
class CEventProvider : public virtual IEventProvider, public virtual INotify {
 public:
  CEventProvider() = default;
  ~CEventProvider() override = default;

  void AddListener(ICommand* listener) override;
  void AppendListener(ICommand* listener) override;
  void RemoveListener(ICommand* listener) override;
  void ReleaseListener(ICommand*& listener, bool destroy) override;

  void Notify() const override;

 protected:
  // One notification pass; false when the provider was destroyed during it.
  bool RunPass() const;
  int GetPassDepth() const;

 private:
  mutable TListenerList<ICommand> m_listeners;
};

}  // namespace Vexa::Core
