// The entry points of VantrelGain.dll over the product's template table.
// Nothing thrown inside may cross them.
#include "DXPlugin/DXModule.h"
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

STDAPI DllCanUnloadNow() { return DS::ModuleCanUnloadNow(); }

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
