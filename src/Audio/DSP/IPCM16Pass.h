#pragma once

#include <cstdint>

#include "Audio/DSP/IParamsVariations.h"

namespace Vexa::Audio::DSP {

// What a filter offers besides IFilter when it can run interleaved 16-bit PCM
// straight through: one pass from the input samples to the output samples,
// giving the very bytes of the float road (PCM16ToFloat, Process on the
// interleaved views, FloatToPCM16; see PCM16Routines.h) and leaving the filter
// in the state Process would have left it. A host adapter finds it with
// dynamic_cast on the filter and falls back to the float road whenever the
// pass answers false.
class IPCM16Pass {
 public:
  // frames frames of channels interleaved samples, in and out the same buffer
  // or apart, variations as Process takes them. False, with nothing touched,
  // when the pass cannot give the float road's result (another channel count,
  // parameter ramps): the caller then runs Process.
  virtual bool ProcessPCM16(const uint8_t* in, uint8_t* out, int channels, int frames,
                            const IParamsVariations* variations) = 0;

 protected:
  ~IPCM16Pass() = default;
};

}  // namespace Vexa::Audio::DSP
