/*
 * Walks a pin's media types by index, asking the pin for each one afresh and advancing m_position
 * only after success.
 */
#include "Sdk/DirectShow/CEnumMediaTypes.h"

#include "Sdk/DirectShow/CBasePin.h"

namespace VexaExt::DirectShow {

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* source)
    : TEnumerator(L"CEnumMediaTypes", pin, source) {}

LONG CEnumMediaTypes::VersionOf(CBasePin* pin) { return pin->GetMediaTypeVersion(); }

bool CEnumMediaTypes::FetchNext(AM_MEDIA_TYPE*& next) {
  CMediaType type;
  if (m_pOwner->GetMediaType(m_position, &type) != S_OK) return false;
  AM_MEDIA_TYPE* copy = CreateMediaType(&type);
  if (!copy) return false;
  ++m_position;
  next = copy;
  return true;
}

HRESULT CEnumMediaTypes::SkipItems(ULONG count) {
  for (; count > 0; --count) {
    CMediaType type;
    // Only types that exist are passed: skipping 5 with 3 left moves three places and returns
    // S_FALSE.
    if (m_pOwner->GetMediaType(m_position, &type) != S_OK) return S_FALSE;
    ++m_position;
  }
  return S_OK;
}

}  // namespace VexaExt::DirectShow
