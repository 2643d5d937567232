/*
 * Turns a module's template table into COM class factories, registry entries and the decision
 * whether the module may unload. ModuleGetClassObject finds the row for a class id and hands out a
 * CClassFactory that keeps a pointer to that row, so the table must outlive its factories. The
 * factory then calls the row's creation function and queries the new object for the requested
 * interface. Unloading depends on two counts, the active objects and g_lockCount, while
 * registration walks the rows in table order.
 */
#include "Sdk/DirectShow/CFactoryTemplate.h"

#include <new>

namespace VexaExt::DirectShow {

namespace {

// Shared by all factories of the module, hence the interlocked access.
volatile LONG g_lockCount = 0;

HRESULT FromWin32(LONG error) { return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

HRESULT SetString(HKEY key, const WCHAR* name, const WCHAR* value) {
  // REG_SZ data is sized in bytes with its terminator: "Both" gives (4 + 1) * 2 = 10.
  const DWORD bytes = static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(WCHAR));
  return FromWin32(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes));
}

HRESULT RegisterClassKey(const CFactoryTemplate& entry, const WCHAR* modulePath) {
  // A GUID string has 38 characters plus a terminator, so it fits in 64, and with the CLSID prefix
  // in the 128 of path.
  WCHAR id[64];
  if (!StringFromGUID2(*entry.m_ClsID, id, 64)) return E_FAIL;
  WCHAR path[128];
  wsprintfW(path, L"CLSID\\%s", id);
  HKEY classKey = nullptr;
  HRESULT hr = FromWin32(
      RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &classKey, nullptr));
  if (FAILED(hr)) return hr;
  hr = SetString(classKey, nullptr, entry.m_Name ? entry.m_Name : L"");
  HKEY serverKey = nullptr;
  if (SUCCEEDED(hr))
    hr = FromWin32(
        RegCreateKeyExW(classKey, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &serverKey, nullptr));
  if (SUCCEEDED(hr)) {
    hr = SetString(serverKey, nullptr, modulePath);
    if (SUCCEEDED(hr)) hr = SetString(serverKey, L"ThreadingModel", L"Both");
    RegCloseKey(serverKey);
  }
  // Reached whatever the steps above returned, so the class key is closed after a failure too.
  RegCloseKey(classKey);
  return hr;
}

HRESULT UnregisterClassKey(const CFactoryTemplate& entry) {
  WCHAR id[64];
  if (!StringFromGUID2(*entry.m_ClsID, id, 64)) return E_FAIL;
  WCHAR path[128];
  wsprintfW(path, L"CLSID\\%s", id);
  const LONG error = RegDeleteTreeW(HKEY_CLASSES_ROOT, path);
  // A class that was never registered is as good as removed.
  if (error == ERROR_FILE_NOT_FOUND) return S_OK;
  return FromWin32(error);
}

}  // namespace

CClassFactory::CClassFactory(const CFactoryTemplate* factoryTemplate)
    : CBaseObject(L"CClassFactory"), m_pTemplate(factoryTemplate) {}

HRESULT STDMETHODCALLTYPE CClassFactory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CClassFactory::AddRef() { return InterlockedIncrement(&m_cRef); }

ULONG STDMETHODCALLTYPE CClassFactory::Release() {
  // The count is kept in a local because m_cRef is gone once delete has run.
  const LONG count = InterlockedDecrement(&m_cRef);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer && !IsEqualIID(iid, IID_IUnknown)) return E_NOINTERFACE;
  try {
    HRESULT hr = S_OK;
    CUnknown* created = m_pTemplate->CreateInstance(outer, &hr);
    if (!created) return FAILED(hr) ? hr : E_OUTOFMEMORY;
    if (FAILED(hr)) {
      // Still without a reference, so it is deleted directly rather than released.
      delete created;
      return hr;
    }
    // The object starts at 0: this reference keeps it alive through the query.
    created->NonDelegatingAddRef();
    hr = created->NonDelegatingQueryInterface(iid, object);
    // Balances the reference above; after a successful query the caller's own reference remains.
    created->NonDelegatingRelease();
    return hr;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE CClassFactory::LockServer(BOOL lock) {
  if (lock)
    InterlockedIncrement(&g_lockCount);
  else
    InterlockedDecrement(&g_lockCount);
  return S_OK;
}

// Exchanging 0 for 0 leaves the count as it is and returns it as an atomic read.
LONG CClassFactory::LockCount() { return InterlockedCompareExchange(&g_lockCount, 0, 0); }

HRESULT ModuleGetClassObject(const CFactoryTemplate* templates, int count, REFCLSID classId, REFIID iid,
                             void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) return E_NOINTERFACE;
  for (int i = 0; i < count; ++i) {
    if (!templates[i].IsClassID(classId)) continue;
    auto* factory = new (std::nothrow) CClassFactory(&templates[i]);
    if (!factory) return E_OUTOFMEMORY;
    // A factory starts at 0, so this is the caller's reference.
    factory->AddRef();
    *object = static_cast<IClassFactory*>(factory);
    return S_OK;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ModuleCanUnloadNow() {
  return CBaseObject::ObjectsActive() == 0 && CClassFactory::LockCount() == 0 ? S_OK : S_FALSE;
}

HINSTANCE ModuleInstance() {
  HMODULE module = nullptr;
  // Looks the module up by the address of this very function, which finds the DLL rather than its
  // host executable; the unchanged reference count means the handle must not be freed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
  return module;
}

void ModuleInitialise(const CFactoryTemplate* templates, int count, bool loading) {
  for (int i = 0; i < count; ++i)
    if (templates[i].m_lpfnInit) templates[i].m_lpfnInit(loading, templates[i].m_ClsID);
}

HRESULT ModuleRegisterServer(const CFactoryTemplate* templates, int count, bool doRegister) {
  WCHAR modulePath[MAX_PATH];
  const DWORD length = GetModuleFileNameW(ModuleInstance(), modulePath, MAX_PATH);
  // A length of MAX_PATH means the path was cut off, and a cut path would point COM at the wrong
  // file.
  if (length == 0 || length >= MAX_PATH) return E_FAIL;

  // The filter mapper is a COM object; regsvr32 may not have set COM up.
  const HRESULT comInit = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HRESULT hr = S_OK;
  for (int i = 0; i < count && SUCCEEDED(hr); ++i) {
    const CFactoryTemplate& entry = templates[i];
    if (doRegister) {
      hr = RegisterClassKey(entry, modulePath);
      if (SUCCEEDED(hr) && entry.m_pAMovieSetup_Filter)
        hr = RegisterFilterSetup(entry.m_pAMovieSetup_Filter, true);
    } else {
      // The reverse of registration: the filter record goes first, and if that fails the class key
      // stays in place.
      if (entry.m_pAMovieSetup_Filter) hr = RegisterFilterSetup(entry.m_pAMovieSetup_Filter, false);
      if (SUCCEEDED(hr)) hr = UnregisterClassKey(entry);
    }
  }
  // S_FALSE, meaning COM was already set up on this thread, also needs its CoUninitialize; a
  // failure such as RPC_E_CHANGED_MODE does not.
  if (SUCCEEDED(comInit)) CoUninitialize();
  return hr;
}

}  // namespace VexaExt::DirectShow
