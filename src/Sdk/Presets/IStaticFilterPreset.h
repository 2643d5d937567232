#pragma once

// The interface through which a host lists and applies a filter's built-in
// presets. Declared here in its slot order; the platform headers do not have it.
#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::Presets {

// {36A22460-0CC9-11D0-8574-00A0C9053912}
inline constexpr IID IID_IStaticFilterPreset = {
    0x36A22460, 0x0CC9, 0x11D0, {0x85, 0x74, 0x00, 0xA0, 0xC9, 0x05, 0x39, 0x12}};

// Slots 3 to 5 after IUnknown. Indexes run from 0 below the count.
struct IStaticFilterPreset : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetPresetCount(int* count) = 0;
  // At most length wide characters, the terminator included.
  virtual HRESULT STDMETHODCALLTYPE GetPresetName(int index, WCHAR* name, int length) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyPreset(int index) = 0;
};

}  // namespace VexaExt::Presets
