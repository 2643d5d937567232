#include "Sdk/DirectShow/CEnumPins.h"

#include <new>

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CBasePin.h"

namespace VexaExt {
namespace DirectShow {

CEnumPins::CEnumPins(CBaseFilter* filter, const CEnumPins* source)
    : CUnknown(L"CEnumPins", nullptr),
      m_pFilter(filter),
      m_position(source ? source->m_position : 0),
      m_version(source ? source->m_version : filter->GetPinVersion()) {
  m_pFilter->AddRef();
}

CEnumPins::~CEnumPins() { m_pFilter->Release(); }

HRESULT STDMETHODCALLTYPE CEnumPins::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IEnumPins)) return GetInterface(static_cast<IEnumPins*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

bool CEnumPins::InSync() const { return m_version == m_pFilter->GetPinVersion(); }

HRESULT STDMETHODCALLTYPE CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched) {
  if (!pins) return E_POINTER;
  if (!fetched && count > 1) return E_INVALIDARG;
  if (fetched) *fetched = 0;
  if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
  ULONG got = 0;
  const int total = m_pFilter->GetPinCount();
  while (got < count && m_position < total) {
    CBasePin* pin = m_pFilter->GetPin(m_position++);
    if (!pin) continue;
    pins[got] = pin;
    pin->AddRef();
    ++got;
  }
  if (fetched) *fetched = got;
  return got == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Skip(ULONG count) {
  if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
  const int left = m_pFilter->GetPinCount() - m_position;
  if (static_cast<LONGLONG>(count) > left) {
    m_position += left;
    return S_FALSE;
  }
  m_position += static_cast<int>(count);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Reset() {
  m_position = 0;
  m_version = m_pFilter->GetPinVersion();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Clone(IEnumPins** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  if (!InSync()) return VFW_E_ENUM_OUT_OF_SYNC;
  auto* copy = new (std::nothrow) CEnumPins(m_pFilter, this);
  if (!copy) return E_OUTOFMEMORY;
  copy->AddRef();
  *clone = copy;
  return S_OK;
}

}  // namespace DirectShow
}  // namespace VexaExt
