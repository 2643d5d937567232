// The entry points of VantrelGain.dll over the product's template table.
// Nothing thrown inside may cross them.
#include "DXPlugin/DXModule.h"
#include "GUI/GUIModule.h"
#include "Product/ProductDefinition.h"

namespace DS = VexaExt::DirectShow;
namespace DX = VexaExt::DXPlugin;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    DS::ModuleInitialise(DX::GetFactoryTemplates(), DX::GetFactoryTemplateCount(), true);
  } else if (reason == DLL_PROCESS_DETACH) {
    DS::ModuleInitialise(DX::GetFactoryTemplates(), DX::GetFactoryTemplateCount(), false);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
  try {
    return DS::ModuleGetClassObject(DX::GetFactoryTemplates(), DX::GetFactoryTemplateCount(), classId, iid,
                                    object);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

// The module's windows go here, on the host's thread, and not in the static
// destructors: under the loader lock no window of another thread can be
// destroyed, and a hidden invoker window left behind would call into
// unloaded code when its owner is destroyed.
STDAPI DllCanUnloadNow() {
  const HRESULT result = DS::ModuleCanUnloadNow();
  if (result != S_OK) return result;
  return Vexa::GUI::ReleaseModuleWindows() ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
  try {
    return DX::RegisterDXModule(DX::GetFactoryTemplates(), DX::GetFactoryTemplateCount());
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

STDAPI DllUnregisterServer() {
  try {
    return DX::UnregisterDXModule(DX::GetFactoryTemplates(), DX::GetFactoryTemplateCount());
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
