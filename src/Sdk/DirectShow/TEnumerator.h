#pragma once

#include <new>

#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt::DirectShow {

// The frame of an enumerator over a versioned owner (a filter's pins, a pin's
// media types): the reference on the owner, the position, the argument rules
// of Next, Reset and Clone, and VFW_E_ENUM_OUT_OF_SYNC once the owner's
// version moved on, until Reset. Derived supplies
//   static LONG VersionOf(Owner*);
//   bool FetchNext(Item& item);       // the next item, moving the position
//   HRESULT SkipItems(ULONG count);   // in sync already
// and its interface's IID as kInterfaceId.
template <class Derived, class Interface, class Owner, class Item>
class TEnumerator : public CUnknown, public Interface {
 public:
  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, Derived::kInterfaceId)) return GetInterface(static_cast<Interface*>(this), object);
    return CUnknown::NonDelegatingQueryInterface(iid, object);
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* items, ULONG* fetched) override {
    if (!items) return E_POINTER;
    if (!fetched && count > 1) return E_INVALIDARG;
    if (fetched) *fetched = 0;
    if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
    ULONG got = 0;
    while (got < count && static_cast<Derived*>(this)->FetchNext(items[got])) ++got;
    if (fetched) *fetched = got;
    return got == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
    return static_cast<Derived*>(this)->SkipItems(count);
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    m_version = Derived::VersionOf(m_pOwner);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(Interface** clone) override {
    if (!clone) return E_POINTER;
    *clone = nullptr;
    if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
    auto* copy = new (std::nothrow) Derived(m_pOwner, static_cast<const Derived*>(this));
    if (!copy) return E_OUTOFMEMORY;
    copy->AddRef();
    *clone = copy;
    return S_OK;
  }

 protected:
  // Starts at the position of source when given, else at the first item.
  TEnumerator(const wchar_t* name, Owner* owner, const TEnumerator* source)
      : CUnknown(name, nullptr),
        m_pOwner(owner),
        m_position(source ? source->m_position : 0),
        m_version(source ? source->m_version : Derived::VersionOf(owner)) {
    m_pOwner->AddRef();
  }
  ~TEnumerator() override { m_pOwner->Release(); }

  Owner* m_pOwner;
  int m_position;

 private:
  bool InSync() const { return m_version == Derived::VersionOf(m_pOwner); }

  LONG m_version;
};

}  // namespace VexaExt::DirectShow
