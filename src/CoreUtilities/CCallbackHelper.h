#pragma once

#include "Core/ICommand.h"
#include "Core/IEventProvider.h"

namespace Vexa::CoreUtilities {

// A scoped subscription: appends the listener to the provider when made and
// removes it when destroyed. Neither is owned; both must outlive it. Handed
// to an owner (through TDestroyAdapter), it keeps the listener attached for
// as long as that owner keeps it.
class CCallbackHelper {
 public:
  // A null provider or listener makes an empty subscription.
  CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
  CCallbackHelper(const CCallbackHelper&) = delete;
  CCallbackHelper& operator=(const CCallbackHelper&) = delete;
  virtual ~CCallbackHelper();

 private:
  Core::IEventProvider* m_pProvider;
  Core::ICommand* m_pListener;
};

}  // namespace Vexa::CoreUtilities
