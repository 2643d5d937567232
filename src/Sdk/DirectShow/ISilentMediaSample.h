#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DirectShow {

inline constexpr IID IID_ISilentMediaSample = {
    0x447DA113, 0x4AC8, 0x4833, {0x84, 0x9A, 0x2B, 0xA2, 0x85, 0xE1, 0xE5, 0x2B}};

// A host's media sample may carry a silence mark: a sample marked silent
// stands for a buffer of zeros whose data were not written.
struct ISilentMediaSample : public IUnknown {
  virtual BOOL STDMETHODCALLTYPE GetSilent() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSilent(BOOL silent) = 0;
};

}  // namespace VexaExt::DirectShow
