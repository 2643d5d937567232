/*
 * Leaving the scope, by return or exception, unlocks through the destructor.
 */
#include "Core/CAutoLock.h"

namespace Vexa::Core {

CAutoLock::CAutoLock(ILock* lock) : m_pLock(lock) { m_pLock->Lock(); }

CAutoLock::~CAutoLock() { m_pLock->Unlock(); }

}  // namespace Vexa::Core
