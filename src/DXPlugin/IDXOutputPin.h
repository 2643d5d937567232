#pragma once

#include "Sdk/DirectShow/CBaseOutputPin.h"

namespace VexaExt {
namespace DXPlugin {

// What the streaming side needs of the filter's output pin.
class IDXOutputPin {
 public:
  virtual bool IsOutputConnected() = 0;
  // A delivery buffer without times or flags, with one reference.
  virtual HRESULT GetOutputSample(IMediaSample** sample) = 0;
  virtual HRESULT DeliverOutputSample(IMediaSample* sample) = 0;
  virtual HRESULT DeliverOutputEndOfStream() = 0;

 protected:
  ~IDXOutputPin() = default;
};

// The same over a base-class output pin (not owned).
class CDXOutputPinLink : public IDXOutputPin {
 public:
  explicit CDXOutputPinLink(DirectShow::CBaseOutputPin* outputPin) : pin(outputPin) {}

  bool IsOutputConnected() override { return pin && pin->IsConnected(); }
  HRESULT GetOutputSample(IMediaSample** sample) override {
    return pin ? pin->GetDeliveryBuffer(sample, nullptr, nullptr, 0) : E_UNEXPECTED;
  }
  HRESULT DeliverOutputSample(IMediaSample* sample) override {
    return pin ? pin->Deliver(sample) : E_UNEXPECTED;
  }
  HRESULT DeliverOutputEndOfStream() override { return pin ? pin->DeliverEndOfStream() : E_UNEXPECTED; }

 private:
  DirectShow::CBaseOutputPin* pin;
};

}  // namespace DXPlugin
}  // namespace VexaExt
