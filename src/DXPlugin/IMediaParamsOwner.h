#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DXPlugin {

// What the media parameters need of the filter that owns them: telling the
// parameter's data-model object that its value changed, and handing values
// to the DSP filter while no buffer is being processed.
class IMediaParamsOwner {
 public:
  virtual void NotifyParamChanged(DWORD index) = 0;
  virtual void ApplyParamsWhenIdle() = 0;

 protected:
  ~IMediaParamsOwner() = default;
};

}  // namespace VexaExt::DXPlugin
