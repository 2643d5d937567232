/*
 * Links an output pin to the downstream IMemInputPin and passes samples and stream events to it.
 * CheckConnect fetches that interface into m_pInputPin, CompleteConnect uses it to settle the
 * allocator, and BreakConnect releases both, so CBasePin must call them in that order. Samples
 * travel through m_pInputPin; end of stream, flushes and segments go through m_Connected, the IPin
 * of the same peer.
 */
#include "Sdk/DirectShow/CBaseOutputPin.h"

namespace VexaExt::DirectShow {

CBaseOutputPin::CBaseOutputPin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock,
                               HRESULT* result, const wchar_t* pinName)
    : CBasePin(objectName, filter, lock, result, pinName, PINDIR_OUTPUT) {}

CBaseOutputPin::~CBaseOutputPin() {
  if (m_pAllocator) m_pAllocator->Release();
  if (m_pInputPin) m_pInputPin->Release();
}

HRESULT STDMETHODCALLTYPE CBaseOutputPin::EndOfStream() { return E_UNEXPECTED; }

HRESULT STDMETHODCALLTYPE CBaseOutputPin::BeginFlush() { return E_UNEXPECTED; }

HRESULT STDMETHODCALLTYPE CBaseOutputPin::EndFlush() { return E_UNEXPECTED; }

HRESULT CBaseOutputPin::CheckConnect(IPin* pin) {
  HRESULT hr = CBasePin::CheckConnect(pin);
  if (FAILED(hr)) return hr;
  // CheckConnect runs once for each type attempted, so a pointer still held is released before the
  // slot is overwritten.
  if (m_pInputPin) m_pInputPin->Release();
  m_pInputPin = nullptr;
  hr = pin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&m_pInputPin));
  if (FAILED(hr)) {
    m_pInputPin = nullptr;
    return VFW_E_NO_TRANSPORT;
  }
  return S_OK;
}

HRESULT CBaseOutputPin::CompleteConnect(IPin* /*receivePin*/) {
  return DecideAllocator(m_pInputPin, &m_pAllocator);
}

HRESULT CBaseOutputPin::BreakConnect() {
  if (m_pAllocator) {
    // The downstream pin may hold its own reference, so Release alone need not stop the allocator;
    // decommitting makes waiting and later GetBuffer calls fail.
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  if (m_pInputPin) m_pInputPin->Release();
  m_pInputPin = nullptr;
  return S_OK;
}

HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  if (!pin || !allocator) return E_POINTER;
  // The argument is both input and output: CompleteConnect passes m_pAllocator itself, so a
  // reference already in it would leak if overwritten.
  if (*allocator) (*allocator)->Release();
  *allocator = nullptr;

  ALLOCATOR_PROPERTIES wanted = {};
  // A pin without requirements answers E_NOTIMPL; the reset also drops anything a failing call
  // wrote.
  if (FAILED(pin->GetAllocatorRequirements(&wanted))) wanted = ALLOCATOR_PROPERTIES{};
  if (wanted.cbAlign == 0) wanted.cbAlign = 1;

  // DecideBufferSize may change the request: each candidate starts from the original.
  ALLOCATOR_PROPERTIES request = wanted;
  HRESULT hr = pin->GetAllocator(allocator);
  if (SUCCEEDED(hr) && *allocator) {
    hr = DecideBufferSize(*allocator, &request);
    if (SUCCEEDED(hr)) hr = pin->NotifyAllocator(*allocator, FALSE);
    if (SUCCEEDED(hr)) return S_OK;
  }
  // When sizing or notifying failed, the slot still holds the downstream allocator, which must go
  // before InitAllocator fills it again.
  if (*allocator) (*allocator)->Release();
  *allocator = nullptr;

  request = wanted;
  hr = InitAllocator(allocator);
  if (SUCCEEDED(hr) && *allocator) {
    hr = DecideBufferSize(*allocator, &request);
    if (SUCCEEDED(hr)) hr = pin->NotifyAllocator(*allocator, FALSE);
    if (SUCCEEDED(hr)) return S_OK;
  }
  if (*allocator) (*allocator)->Release();
  *allocator = nullptr;
  // A success code with a null allocator also ends up here; it becomes E_FAIL so that
  // CompleteConnect cannot succeed without an allocator.
  return FAILED(hr) ? hr : E_FAIL;
}

HRESULT CBaseOutputPin::InitAllocator(IMemAllocator** allocator) {
  return CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                          reinterpret_cast<void**>(allocator));
}

HRESULT CBaseOutputPin::Active() {
  if (!m_pAllocator) return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Commit();
}

HRESULT CBaseOutputPin::Inactive() {
  if (!m_pAllocator) return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Decommit();
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                          DWORD flags) {
  if (!sample) return E_POINTER;
  *sample = nullptr;
  if (!m_pAllocator) return E_NOINTERFACE;
  // The sample arrives with a reference the caller must release, which returns the buffer to the
  // allocator.
  return m_pAllocator->GetBuffer(sample, start, stop, flags);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample) {
  if (!m_pInputPin) return VFW_E_NOT_CONNECTED;
  // The answer is passed on unchanged, so callers must compare it with S_OK: S_FALSE means that
  // downstream takes no more samples for now.
  return m_pInputPin->Receive(sample);
}

HRESULT CBaseOutputPin::DeliverEndOfStream() {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->EndOfStream();
}

// Needs a matching DeliverEndFlush: a CBaseInputPin downstream refuses samples until EndFlush or
// Inactive clears its flag.
HRESULT CBaseOutputPin::DeliverBeginFlush() {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->BeginFlush();
}

HRESULT CBaseOutputPin::DeliverEndFlush() {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->EndFlush();
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  if (!m_Connected) return VFW_E_NOT_CONNECTED;
  return m_Connected->NewSegment(start, stop, rate);
}

}  // namespace VexaExt::DirectShow
