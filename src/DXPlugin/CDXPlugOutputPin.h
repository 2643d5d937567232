#pragma once

#include "DXPlugin/IDXOutputPin.h"
#include "Sdk/DirectShow/CBaseOutputPin.h"

namespace VexaExt::DXPlugin {

class CDXPlug;

// The filter's audio output ("Output"). It offers exactly the types of the
// pin upstream of the input, passes seeking requests upstream, and takes its
// buffers as large as the input's (scaled to the output format).
//
// As the streaming side's IDXOutputPin it waits for buffers and delivers with
// the filter lock released (the calling thread holds it while it processes);
// a buffer obtained after the filter stopped or began a flush is given back.
class CDXPlugOutputPin : public DirectShow::CBaseOutputPin, public IDXOutputPin {
 public:
  CDXPlugOutputPin(CDXPlug* filter, HRESULT* result);
  ~CDXPlugOutputPin() override;

  // IMediaPosition and IMediaSeeking through a pass-through made on first request.
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // VFW_E_NOT_CONNECTED while the input is unconnected, else the pair check.
  HRESULT CheckMediaType(const DirectShow::CMediaType* type) override;
  HRESULT SetMediaType(const DirectShow::CMediaType* type) override;
  // Position 0: the input's type in the filter's preferred channel count.
  HRESULT GetMediaType(int position, DirectShow::CMediaType* type) override;
  HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

  // IDXOutputPin
  bool IsOutputConnected() override { return IsConnected(); }
  HRESULT GetOutputSample(IMediaSample** sample) override;
  HRESULT DeliverOutputSample(IMediaSample* sample) override;
  HRESULT DeliverOutputEndOfStream() override;

 private:
  CDXPlug* plug;
  bool busy = false;
  IUnknown* position = nullptr;
};

}  // namespace VexaExt::DXPlugin
