#include "Sdk/DirectShow/CCritSec.h"

namespace VexaExt {
namespace DirectShow {

CCritSec::CCritSec() { InitializeCriticalSection(&m_section); }

CCritSec::~CCritSec() { DeleteCriticalSection(&m_section); }

void CCritSec::Lock() { EnterCriticalSection(&m_section); }

void CCritSec::Unlock() { LeaveCriticalSection(&m_section); }

}  // namespace DirectShow
}  // namespace VexaExt
