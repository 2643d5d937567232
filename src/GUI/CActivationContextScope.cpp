#include "GUI/CActivationContextScope.h"

#include "System/CModuleInfo.h"

namespace Vexa::GUI {

namespace {

// The resource id a DLL's own manifest goes under (id 1 is the process
// manifest of an executable, which the loader would apply by itself).
const WORD kModuleManifestResource = 2;

// Owns the process's handle to the module's context until module unload.
class CModuleActivationContext {
 public:
  CModuleActivationContext() : m_context(INVALID_HANDLE_VALUE) {
    System::CModuleInfo module;
    System::GetModuleInfo(module);
    if (!module.handle) return;
    ACTCTXA request = {};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = module.fileName;
    request.hModule = static_cast<HMODULE>(module.handle);
    request.lpResourceName = MAKEINTRESOURCEA(kModuleManifestResource);
    m_context = CreateActCtxA(&request);
  }

  ~CModuleActivationContext() {
    if (m_context != INVALID_HANDLE_VALUE) ReleaseActCtx(m_context);
    m_context = INVALID_HANDLE_VALUE;
  }

  CModuleActivationContext(const CModuleActivationContext&) = delete;
  CModuleActivationContext& operator=(const CModuleActivationContext&) = delete;

  HANDLE Get() const { return m_context; }

 private:
  HANDLE m_context;
};

}  // namespace

HANDLE GetModuleActivationContext() {
  static CModuleActivationContext context;
  return context.Get();
}

CActivationContextScope::CActivationContextScope() : m_cookie(0), m_active(false) {
  HANDLE context = GetModuleActivationContext();
  if (context != INVALID_HANDLE_VALUE) m_active = ActivateActCtx(context, &m_cookie) != FALSE;
}

CActivationContextScope::~CActivationContextScope() {
  if (m_active) DeactivateActCtx(0, m_cookie);
}

}  // namespace Vexa::GUI
