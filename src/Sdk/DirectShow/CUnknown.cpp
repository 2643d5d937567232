/*
 * Keeps the reference count and basic interface lookup of a COM object that may be aggregated,
 * plus a module-wide count raised by each construction and lowered by each destruction, which
 * tells whether objects are still alive.
 */
#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt::DirectShow {

namespace {
volatile LONG g_objectCount = 0;
}

CBaseObject::CBaseObject(const wchar_t* name) : m_pObjectName(name) { InterlockedIncrement(&g_objectCount); }

CBaseObject::~CBaseObject() { InterlockedDecrement(&g_objectCount); }

// Exchanging 0 for 0 changes nothing, so this is an atomic read.
LONG CBaseObject::ObjectsActive() { return InterlockedCompareExchange(&g_objectCount, 0, 0); }

CUnknown::CUnknown(const wchar_t* name, IUnknown* owner)
    : CBaseObject(name), m_pOwner(owner ? owner : NonDelegatingUnknown()) {}

CUnknown::CUnknown(const wchar_t* name, IUnknown* owner, HRESULT* /*result*/) : CUnknown(name, owner) {}

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // AddRef through this pointer lands in NonDelegatingAddRef, so the reference counts on the
  // object itself and not on its owner.
  if (IsEqualIID(iid, IID_IUnknown)) return GetInterface(NonDelegatingUnknown(), object);
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef() { return InterlockedIncrement(&m_cRef); }

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease() {
  const LONG count = InterlockedDecrement(&m_cRef);
  if (count == 0) {
    // A destructor that releases an aggregated part must not reach 0 again.
    m_cRef = 1;
    delete this;
    return 0;
  }
  return static_cast<ULONG>(count);
}

HRESULT GetInterface(IUnknown* unknown, void** object) {
  if (!object) return E_POINTER;
  *object = unknown;
  unknown->AddRef();
  return S_OK;
}

}  // namespace VexaExt::DirectShow
