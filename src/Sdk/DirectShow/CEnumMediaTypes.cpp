#include "Sdk/DirectShow/CEnumMediaTypes.h"

#include <new>

#include "Sdk/DirectShow/CBasePin.h"

namespace VexaExt {
namespace DirectShow {

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* source)
    : CUnknown(L"CEnumMediaTypes", nullptr),
      m_pPin(pin),
      m_position(source ? source->m_position : 0),
      m_version(source ? source->m_version : pin->GetMediaTypeVersion()) {
  m_pPin->AddRef();
}

CEnumMediaTypes::~CEnumMediaTypes() { m_pPin->Release(); }

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IEnumMediaTypes)) return GetInterface(static_cast<IEnumMediaTypes*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

bool CEnumMediaTypes::InSync() const { return m_version == m_pPin->GetMediaTypeVersion(); }

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) {
  if (!types) return E_POINTER;
  if (!fetched && count > 1) return E_INVALIDARG;
  if (fetched) *fetched = 0;
  if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
  ULONG got = 0;
  while (got < count) {
    CMediaType type;
    if (m_pPin->GetMediaType(m_position, &type) != S_OK) break;
    AM_MEDIA_TYPE* copy = CreateMediaType(&type);
    if (!copy) break;
    ++m_position;
    types[got++] = copy;
  }
  if (fetched) *fetched = got;
  return got == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Skip(ULONG count) {
  if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
  while (count > 0) {
    CMediaType type;
    if (m_pPin->GetMediaType(m_position, &type) != S_OK) return S_FALSE;
    ++m_position;
    --count;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Reset() {
  m_position = 0;
  m_version = m_pPin->GetMediaTypeVersion();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Clone(IEnumMediaTypes** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
  auto* copy = new (std::nothrow) CEnumMediaTypes(m_pPin, this);
  if (!copy) return E_OUTOFMEMORY;
  copy->AddRef();
  *clone = copy;
  return S_OK;
}

}  // namespace DirectShow
}  // namespace VexaExt
