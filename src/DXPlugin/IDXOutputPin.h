#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DXPlugin {

// What the streaming side needs of the filter's output pin. The streaming
// side calls it under the filter lock; the filter's own pin lets go of that
// lock while it waits for a buffer or delivers, since both can block
// downstream, and refuses a buffer once the filter stopped or began a flush.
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

}  // namespace VexaExt::DXPlugin
