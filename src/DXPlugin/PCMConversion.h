#pragma once

#include <cstdint>

namespace VexaExt::DXPlugin {

// The sample conversions of the stream: 16-bit samples are signed, s / 32767;
// 8-bit samples are unsigned around 128, (b - 128) / 127. Back to PCM each
// value is rounded to the nearest step and clipped to the format's limits, so
// that every PCM value comes back bit for bit (also -32768 and byte 0).
// Bit counts other than 8 and 16 convert nothing.

void PCMToFloat(const uint8_t* data, int bits, float* floats, int count);
void FloatToPCM(const float* floats, int count, int bits, uint8_t* data);

}  // namespace VexaExt::DXPlugin
