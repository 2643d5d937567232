#pragma once

#include <windows.h>

namespace Vexa::System {

// Windows only. The kernel event under CEvent (manual reset) and
// CWaitableEvent (automatic reset): made not signalled; a null handle (a
// failed creation) makes every call fail.
inline void* CreateKernelEvent(bool manualReset) {
  return CreateEventA(nullptr, manualReset ? TRUE : FALSE, FALSE, nullptr);
}

inline void CloseKernelEvent(void* handle) {
  if (handle) CloseHandle(handle);
}

inline bool SetKernelEvent(void* handle) { return handle && SetEvent(handle); }

}  // namespace Vexa::System
