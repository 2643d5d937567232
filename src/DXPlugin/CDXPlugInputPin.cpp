#include "DXPlugin/CDXPlugInputPin.h"

#include "DXPlugin/CDXPlug.h"

namespace VexaExt {
namespace DXPlugin {

using DirectShow::CAutoLock;
using DirectShow::CMediaType;

CDXPlugInputPin::CDXPlugInputPin(CDXPlug* filter, HRESULT* result)
    : CBaseInputPin(L"CDXPlugInputPin", filter, filter, result, L"Input"), plug(filter) {}

HRESULT CDXPlugInputPin::CheckMediaType(const CMediaType* type) {
  CAutoLock lock(m_pLock);
  if (busy) return S_OK;
  busy = true;
  HRESULT hr = plug->CheckType(type, PINDIR_INPUT);
  CDXPlugOutputPin& output = plug->OutputPin();
  if (hr == S_OK && output.IsConnected() && plug->CheckTypes(type, &output.CurrentMediaType()) != S_OK)
    hr = VFW_E_TYPE_NOT_ACCEPTED;
  busy = false;
  return hr;
}

HRESULT CDXPlugInputPin::SetMediaType(const CMediaType* type) {
  const HRESULT hr = CBaseInputPin::SetMediaType(type);
  if (FAILED(hr)) return hr;
  return plug->SetFormat(PINDIR_INPUT, type);
}

HRESULT CDXPlugInputPin::CompleteConnect(IPin* /*receivePin*/) {
  CDXPlugOutputPin& output = plug->OutputPin();
  if (!output.IsConnected() || plug->CheckTypes(&m_mt, &output.CurrentMediaType()) == S_OK) return S_OK;
  IFilterGraph* graph = plug->GetFilterGraph();
  if (!graph) return VFW_E_NOT_IN_GRAPH;
  return graph->Reconnect(static_cast<IPin*>(&output));
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  CAutoLock lock(m_pLock);
  const HRESULT hr = CBaseInputPin::Receive(sample);
  if (hr != S_OK) return hr;
  try {
    return plug->ProcessReceive(sample);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::EndOfStream() {
  CAutoLock lock(m_pLock);
  // A flush throws away what is in flight, end of stream included.
  if (IsFlushing()) return S_OK;
  try {
    return plug->ProcessEndOfStream();
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop,
                                                      double rate) {
  CAutoLock lock(m_pLock);
  CDXPlugOutputPin& output = plug->OutputPin();
  if (output.IsConnected()) {
    const HRESULT hr = output.DeliverNewSegment(start, stop, rate);
    if (FAILED(hr)) return hr;
  }
  return CBaseInputPin::NewSegment(start, stop, rate);
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::BeginFlush() {
  // Downstream first and before the filter lock: a streaming thread that holds
  // the lock while it waits for a buffer downstream gets it back by the flush.
  CDXPlugOutputPin& output = plug->OutputPin();
  if (output.IsConnected()) {
    const HRESULT hr = output.DeliverBeginFlush();
    if (FAILED(hr)) return hr;
  }
  CAutoLock lock(m_pLock);
  return CBaseInputPin::BeginFlush();
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::EndFlush() {
  CAutoLock lock(m_pLock);
  CDXPlugOutputPin& output = plug->OutputPin();
  if (output.IsConnected()) {
    const HRESULT hr = output.DeliverEndFlush();
    if (FAILED(hr)) return hr;
  }
  return CBaseInputPin::EndFlush();
}

}  // namespace DXPlugin
}  // namespace VexaExt
