/*
 * Converts the samples of a buffer between PCM and float, one call per direction, keeping no
 * state. With SSE2, 16-bit data goes through in blocks of eight and the scalar loop finishes the
 * remainder.
 */
#include "DXPlugin/PCMConversion.h"

#include <cstring>

#include "Audio/DSP/PCM16Routines.h"

namespace VexaExt::DXPlugin {

using Vexa::Audio::DSP::FloatToPCM16;
using Vexa::Audio::DSP::PCM16ToFloat;
using Vexa::Audio::DSP::RoundClipped;

namespace {

const float k8BitToFloat = 1.f / 127.f;

}  // namespace

void PCMToFloat(const uint8_t* data, int bits, float* floats, int count) {
  if (bits == 16) {
    int i = 0;
#if defined(__SSE2__)
    // Shares i with the scalar loop: a count of 19 converts 0 to 15 here and 16 to 18 below.
    for (; i + 8 <= count; i += 8) {
      __m128 low;
      __m128 high;
      Vexa::Audio::DSP::LoadPCM16(data + 2 * i, low, high);
      _mm_storeu_ps(floats + i, low);
      _mm_storeu_ps(floats + i + 4, high);
    }
#endif
    for (; i < count; ++i) {
      int16_t sample;
      // Copied bytewise, since data need not be aligned for int16_t.
      std::memcpy(&sample, data + 2 * i, sizeof sample);
      floats[i] = PCM16ToFloat(sample);
    }
  } else if (bits == 8) {
    for (int i = 0; i < count; ++i) floats[i] = (static_cast<int>(data[i]) - 128) * k8BitToFloat;
  }
}

void FloatToPCM(const float* floats, int count, int bits, uint8_t* data) {
  if (bits == 16) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
      Vexa::Audio::DSP::StorePCM16(_mm_loadu_ps(floats + i), _mm_loadu_ps(floats + i + 4), data + 2 * i);
    }
#endif
    for (; i < count; ++i) {
      const int16_t sample = FloatToPCM16(floats[i]);
      std::memcpy(data + 2 * i, &sample, sizeof sample);
    }
  } else if (bits == 8) {
    for (int i = 0; i < count; ++i) {
      // 1.0 gives 127 + 128 = 255; -2.0 is clipped to -128 and gives byte 0.
      data[i] = static_cast<uint8_t>(RoundClipped(floats[i] * 127.f, -128, 127) + 128);
    }
  }
}

}  // namespace VexaExt::DXPlugin
