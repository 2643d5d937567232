/*
 * Ties a listener's subscription to the lifetime of an object.
 */
#include "CoreUtilities/CCallbackHelper.h"

namespace Vexa::CoreUtilities {

// A null listener clears the provider too, so one test covers both cases.
CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_pProvider(listener ? provider : nullptr), m_pListener(listener) {
  if (m_pProvider) m_pProvider->AppendListener(m_pListener);
}

CCallbackHelper::~CCallbackHelper() {
  if (m_pProvider) m_pProvider->RemoveListener(m_pListener);
}

}  // namespace Vexa::CoreUtilities
