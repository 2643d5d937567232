#pragma once

#include "Sdk/DirectShow/CUnknown.h"
#include "Sdk/DirectShow/SetupRecords.h"

namespace VexaExt::DirectShow {

// Makes a new object aggregated by owner (may be null); null when it cannot be
// allocated. The object starts with no reference; result may be set to an error.
typedef CUnknown* (*LPFNNewCOMObject)(IUnknown* owner, HRESULT* result);
// Called when the module loads (true) and unloads (false).
typedef void (*LPFNInitRoutine)(BOOL loading, const CLSID* classId);

// One COM class of a module: a row of the module's template table.
struct CFactoryTemplate {
  const WCHAR* m_Name;
  const CLSID* m_ClsID;
  LPFNNewCOMObject m_lpfnNew;
  LPFNInitRoutine m_lpfnInit;
  // The filter's registration record, or null for a class that is no filter.
  const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;

  bool IsClassID(REFCLSID classId) const { return IsEqualCLSID(*m_ClsID, classId); }
  CUnknown* CreateInstance(IUnknown* owner, HRESULT* result) const { return m_lpfnNew(owner, result); }
};

// The class factory of one template. Creation follows the aggregation rule
// (an outer object may only ask for IUnknown), turns a null object into
// E_OUTOFMEMORY, deletes an object whose creation reported an error and keeps
// any C++ exception inside. LockServer holds the module.
class CClassFactory : public IClassFactory, public CBaseObject {
 public:
  explicit CClassFactory(const CFactoryTemplate* factoryTemplate);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

  // The number of LockServer(TRUE) calls not undone yet.
  static LONG LockCount();

 private:
  const CFactoryTemplate* m_pTemplate;
  volatile LONG m_cRef = 0;
};

// What a module's entry points answer, over its template table (the module
// forwards DllGetClassObject, DllCanUnloadNow, DllRegisterServer and
// DllUnregisterServer to these).
HRESULT ModuleGetClassObject(const CFactoryTemplate* templates, int count, REFCLSID classId, REFIID iid,
                             void** object);
// S_OK when no object of the module is alive and no lock is held, else S_FALSE.
HRESULT ModuleCanUnloadNow();
// Registers every class (HKEY_CLASSES_ROOT\CLSID\{id}: the name, InprocServer32
// with this module's path and ThreadingModel "Both") and every filter record
// through the filter mapper; or removes all of it. Stops at the first failure.
HRESULT ModuleRegisterServer(const CFactoryTemplate* templates, int count, bool doRegister);
// The module (DLL or executable) this code is linked into.
HINSTANCE ModuleInstance();
// Calls the templates' initialisation routines; a DLL calls it from DllMain.
void ModuleInitialise(const CFactoryTemplate* templates, int count, bool loading);

}  // namespace VexaExt::DirectShow
