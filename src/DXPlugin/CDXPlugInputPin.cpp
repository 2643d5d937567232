#include "DXPlugin/CDXPlugInputPin.h"

#include "DXPlugin/CDXPlug.h"

namespace VexaExt::DXPlugin {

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

// The streaming calls: the streaming lock throughout, the filter lock while
// processing; the output pin lets go of the filter lock around deliveries.
HRESULT STDMETHODCALLTYPE CDXPlugInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  CAutoLock streaming(StreamingLock());
  // Outside the filter lock: a refused type change ends the stream downstream.
  HRESULT hr = CBaseInputPin::Receive(sample);
  if (hr != S_OK) return hr;
  CAutoLock lock(m_pLock);
  // A Stop or a flush may have come in since.
  hr = CheckStreaming();
  if (hr != S_OK) return hr;
  try {
    return plug->ProcessReceive(sample);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::EndOfStream() {
  CAutoLock streaming(StreamingLock());
  CAutoLock lock(m_pLock);
  // A flush throws away what is in flight, end of stream included.
  if (IsFlushing()) return S_OK;
  try {
    return plug->ProcessEndOfStream();
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

// Passed downstream first, without the filter lock (the downstream pin may
// wait for its own streaming thread), then the base pin's part under it.
HRESULT STDMETHODCALLTYPE CDXPlugInputPin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop,
                                                      double rate) {
  CDXPlugOutputPin& output = plug->OutputPin();
  if (output.IsConnected()) {
    const HRESULT hr = output.DeliverNewSegment(start, stop, rate);
    if (FAILED(hr)) return hr;
  }
  return CBaseInputPin::NewSegment(start, stop, rate);
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::BeginFlush() {
  // Downstream first: a streaming thread blocked there returns, and gives the
  // filter lock back if it was processing.
  CDXPlugOutputPin& output = plug->OutputPin();
  if (output.IsConnected()) {
    const HRESULT hr = output.DeliverBeginFlush();
    if (FAILED(hr)) return hr;
  }
  return CBaseInputPin::BeginFlush();
}

HRESULT STDMETHODCALLTYPE CDXPlugInputPin::EndFlush() {
  // Not on the streaming lock: a streaming thread may still wait for a buffer
  // that downstream keeps across the flush, and only Stop ends that wait.
  CDXPlugOutputPin& output = plug->OutputPin();
  if (output.IsConnected()) {
    const HRESULT hr = output.DeliverEndFlush();
    if (FAILED(hr)) return hr;
  }
  return CBaseInputPin::EndFlush();
}

}  // namespace VexaExt::DXPlugin
