#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DirectShow {

// The IUnknown an aggregated object keeps for itself: its slots are those of
// IUnknown, so a pointer to it can be handed to the outer object as IUnknown*.
struct INonDelegatingUnknown {
  virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;
};

// Counts the live objects of the module; DllCanUnloadNow asks ObjectsActive.
// A COM object of the module that is no CUnknown holds one as a member, so
// that the module stays loaded until its last release.
class CBaseObject {
 public:
  explicit CBaseObject(const wchar_t* name);
  virtual ~CBaseObject();

  CBaseObject(const CBaseObject&) = delete;
  CBaseObject& operator=(const CBaseObject&) = delete;

  // A debugging name; may be null.
  const wchar_t* ObjectName() const { return m_pObjectName; }
  static LONG ObjectsActive();

 private:
  const wchar_t* m_pObjectName;
};

// A COM object that can be aggregated. Its own reference count starts at 0 and
// the last NonDelegatingRelease deletes it. Public IUnknown calls go to the
// owner: the outer object when aggregated, else the object itself. Classes put
// VEXAEXT_DECLARE_IUNKNOWN in their body and override NonDelegatingQueryInterface.
class CUnknown : public INonDelegatingUnknown, public CBaseObject {
 public:
  CUnknown(const wchar_t* name, IUnknown* owner);
  // The form used by creation functions; the result is left as it is.
  CUnknown(const wchar_t* name, IUnknown* owner, HRESULT* result);

  // The object that answers the public IUnknown calls.
  IUnknown* GetOwner() const { return m_pOwner; }

  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
  ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

  // The non-delegating unknown as the IUnknown an outer object keeps.
  IUnknown* NonDelegatingUnknown() {
    return reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this));
  }

 protected:
  volatile LONG m_cRef = 0;

 private:
  IUnknown* const m_pOwner;
};

// Hands out an interface pointer with one reference: *object = unknown.
HRESULT GetInterface(IUnknown* unknown, void** object);

}  // namespace VexaExt::DirectShow

// The three public IUnknown methods of a CUnknown-derived class, forwarded to
// its owner.
#define VEXAEXT_DECLARE_IUNKNOWN                                                 \
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override { \
    return GetOwner()->QueryInterface(iid, object);                              \
  }                                                                              \
  ULONG STDMETHODCALLTYPE AddRef() override { return GetOwner()->AddRef(); }     \
  ULONG STDMETHODCALLTYPE Release() override { return GetOwner()->Release(); }
