/*
 * Holds the allocator shared with the upstream pin and decides whether an arriving sample may be
 * taken. The allocator comes in through GetAllocator or NotifyAllocator and m_pAllocator keeps one
 * reference to it until BreakConnect or the destructor; Inactive only decommits it, so it can
 * serve the next start. Receive asks CheckStreaming first, which reads two flags: m_bFlushing,
 * raised by BeginFlush, and m_bRunTimeError, raised by a type change that is refused. EndFlush and
 * Inactive clear both.
 */
#include "Sdk/DirectShow/CBaseInputPin.h"

#include "Sdk/DirectShow/CBaseFilter.h"

namespace VexaExt::DirectShow {

CBaseInputPin::CBaseInputPin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result,
                             const wchar_t* pinName)
    : CBasePin(objectName, filter, lock, result, pinName, PINDIR_INPUT) {}

CBaseInputPin::~CBaseInputPin() {
  if (m_pAllocator) m_pAllocator->Release();
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IMemInputPin)) return GetInterface(static_cast<IMemInputPin*>(this), object);
  return CBasePin::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::GetAllocator(IMemAllocator** allocator) {
  if (!allocator) return E_POINTER;
  *allocator = nullptr;
  CAutoLock lock(m_pLock);
  if (!m_pAllocator) {
    const HRESULT hr = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IMemAllocator, reinterpret_cast<void**>(&m_pAllocator));
    if (FAILED(hr)) {
      m_pAllocator = nullptr;
      return hr;
    }
  }
  *allocator = m_pAllocator;
  // The caller gets a reference of its own, while the one from CoCreateInstance stays with the
  // pin.
  m_pAllocator->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  if (!allocator) return E_POINTER;
  CAutoLock lock(m_pLock);
  // Taken before the old one is released: if upstream passes back the allocator that GetAllocator
  // gave out, its count goes up and then down and cannot touch zero in between.
  allocator->AddRef();
  if (m_pAllocator) m_pAllocator->Release();
  m_pAllocator = allocator;
  m_bReadOnly = readOnly != FALSE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* /*properties*/) {
  return E_NOTIMPL;
}

HRESULT CBaseInputPin::CheckStreaming() {
  if (IsStopped()) return VFW_E_WRONG_STATE;
  if (m_bFlushing) return S_FALSE;
  if (m_bRunTimeError) return VFW_E_RUNTIME_ERROR;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  HRESULT hr = CheckStreaming();
  // S_FALSE, the answer while flushing, passes a SUCCEEDED test, so the comparison must be with
  // S_OK.
  if (hr != S_OK) return hr;
  AM_MEDIA_TYPE* changed = nullptr;
  // The type handed out here is an allocated block that the receiver has to free. An accepted type
  // is only checked; Receive does not store it in m_mt.
  if (sample->GetMediaType(&changed) == S_OK && changed) {
    const CMediaType type(*changed, &hr);
    DeleteMediaType(changed);
    if (FAILED(hr) || CheckMediaType(&type) != S_OK) {
      // A type change we cannot follow ends the stream for good.
      m_bRunTimeError = true;
      EndOfStream();
      m_pFilter->NotifyEvent(EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED, 0);
      return VFW_E_INVALIDMEDIATYPE;
    }
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::ReceiveMultiple(IMediaSample** samples, long count,
                                                         long* processed) {
  if (!samples || !processed) return E_POINTER;
  *processed = 0;
  HRESULT hr = S_OK;
  while (*processed < count) {
    hr = Receive(samples[*processed]);
    // S_FALSE ends the batch as an error does. With five samples and the third refused, *processed
    // is 2 and that refusal is returned; a count of 0 gives S_OK.
    if (hr != S_OK) break;
    ++*processed;
  }
  return hr;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::ReceiveCanBlock() {
  // Receive blocks when any connected output of the filter may block downstream.
  bool anyOutput = false;
  for (int i = 0, n = m_pFilter->GetPinCount(); i < n; ++i) {
    CBasePin* pin = m_pFilter->GetPin(i);
    if (!pin || pin->Direction() != PINDIR_OUTPUT || !pin->GetConnected()) continue;
    anyOutput = true;
    IMemInputPin* downstream = nullptr;
    if (FAILED(pin->GetConnected()->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&downstream))))
      return S_OK;
    const HRESULT hr = downstream->ReceiveCanBlock();
    downstream->Release();
    // Only a clear S_FALSE counts as not blocking; an error from downstream is taken as may block.
    if (hr != S_FALSE) return S_OK;
  }
  return anyOutput ? S_FALSE : S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::BeginFlush() {
  CAutoLock lock(m_pLock);
  m_bFlushing = true;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseInputPin::EndFlush() {
  CAutoLock lock(m_pLock);
  m_bFlushing = false;
  m_bRunTimeError = false;
  return S_OK;
}

HRESULT CBaseInputPin::BreakConnect() {
  // Also runs after a failed connection attempt, when there may be no allocator yet.
  if (m_pAllocator) {
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  m_bReadOnly = false;
  return S_OK;
}

HRESULT CBaseInputPin::Inactive() {
  m_bRunTimeError = false;
  m_bFlushing = false;
  // Some upstream pins never notify an allocator (Wine's sample grabber):
  // then there is nothing to decommit, and stopping must still succeed.
  if (!m_pAllocator) return S_OK;
  return m_pAllocator->Decommit();
}

}  // namespace VexaExt::DirectShow
