/*
 * Walks a filter's pins by index, giving each pin it hands out a reference of its own for the
 * caller.
 */
#include "Sdk/DirectShow/CEnumPins.h"

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CBasePin.h"

namespace VexaExt::DirectShow {

CEnumPins::CEnumPins(CBaseFilter* filter, const CEnumPins* source)
    : TEnumerator(L"CEnumPins", filter, source) {}

LONG CEnumPins::VersionOf(CBaseFilter* filter) { return filter->GetPinVersion(); }

bool CEnumPins::FetchNext(IPin*& next) {
  const int total = m_pOwner->GetPinCount();
  while (m_position < total) {
    CBasePin* pin = m_pOwner->GetPin(m_position++);
    if (!pin) continue;
    next = pin;
    pin->AddRef();
    return true;
  }
  return false;
}

HRESULT CEnumPins::SkipItems(ULONG count) {
  const int left = m_pOwner->GetPinCount() - m_position;
  // Compared as 64-bit so that a huge ULONG count cannot turn negative; with 2 pins left, a count
  // of 5 moves to the end and returns S_FALSE.
  if (static_cast<LONGLONG>(count) > left) {
    m_position += left;
    return S_FALSE;
  }
  m_position += static_cast<int>(count);
  return S_OK;
}

}  // namespace VexaExt::DirectShow
