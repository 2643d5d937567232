#pragma once

#include <windows.h>

namespace Vexa::GUI {

// The module's activation context: made once per process from the module's
// manifest resource (id 2), which names the version 6 common controls. mingw
// has no isolation-aware wrappers, so every call that must see those controls
// (window class registration, common-control creation, message boxes, the
// common dialogs) runs inside a CActivationContextScope.
//
// The module's context; INVALID_HANDLE_VALUE when the module carries no
// manifest resource (then scopes change nothing).
HANDLE GetModuleActivationContext();

// Activates the module's context for the lifetime of the object, on the
// thread that made it. Scopes nest; keep each one on the stack.
class CActivationContextScope {
 public:
  CActivationContextScope();
  ~CActivationContextScope();

  CActivationContextScope(const CActivationContextScope&) = delete;
  CActivationContextScope& operator=(const CActivationContextScope&) = delete;

  // True when the module's context was activated.
  bool IsActive() const { return m_active; }

 private:
  ULONG_PTR m_cookie;
  bool m_active;
};

}  // namespace Vexa::GUI
