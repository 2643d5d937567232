#pragma once

#include "Sdk/DirectShow/CBaseInputPin.h"

namespace VexaExt::DXPlugin {

class CDXPlug;

// The filter's audio input ("Input"). Its checks go to the filter under the
// filter lock; a busy flag stops the media-type check from re-entering itself
// through the pair check. Receive and EndOfStream hold the streaming lock and
// process under the filter lock, which the output pin lets go of while it
// delivers; flushes and new segments go downstream without the filter lock.
class CDXPlugInputPin : public DirectShow::CBaseInputPin {
 public:
  CDXPlugInputPin(CDXPlug* filter, HRESULT* result);

  // The single check, then, with the output connected, the pair check.
  HRESULT CheckMediaType(const DirectShow::CMediaType* type) override;
  // Stores the type and the filter's input format.
  HRESULT SetMediaType(const DirectShow::CMediaType* type) override;
  // An output that no longer fits the new input is reconnected by the graph.
  HRESULT CompleteConnect(IPin* receivePin) override;

  HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
  // Renders the tail and sends end of stream downstream.
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  // Each is passed downstream first.
  HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
  HRESULT STDMETHODCALLTYPE BeginFlush() override;
  HRESULT STDMETHODCALLTYPE EndFlush() override;

 private:
  CDXPlug* plug;
  bool busy = false;
};

}  // namespace VexaExt::DXPlugin
