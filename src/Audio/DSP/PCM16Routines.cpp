#include "Audio/DSP/PCM16Routines.h"

#include <cstring>

namespace Vexa::Audio::DSP {

void ScalePCM16(const uint8_t* in, uint8_t* out, int count, float evenFactor, float oddFactor) {
  int i = 0;
#if defined(__SSE2__)
  // Each product rounded to float in the float road's order: the sample's
  // float, times the factor, then times 32767 in StorePCM16.
  const __m128 factors = _mm_setr_ps(evenFactor, oddFactor, evenFactor, oddFactor);
  for (; i + 8 <= count; i += 8) {
    __m128 low;
    __m128 high;
    LoadPCM16(in + 2 * i, low, high);
    StorePCM16(_mm_mul_ps(low, factors), _mm_mul_ps(high, factors), out + 2 * i);
  }
#endif
  for (; i < count; ++i) {
    int16_t sample;
    std::memcpy(&sample, in + 2 * i, sizeof sample);
    sample = FloatToPCM16(PCM16ToFloat(sample) * (i % 2 == 0 ? evenFactor : oddFactor));
    std::memcpy(out + 2 * i, &sample, sizeof sample);
  }
}

bool IsSilentPCM16(const uint8_t* data, int count) {
  if (count <= 0) return true;
  const size_t bytes = 2 * static_cast<size_t>(count);
  size_t i = 0;
  // Word by word, leaving at the first sound.
  for (; i + 8 <= bytes; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if (word != 0) return false;
  }
  for (; i < bytes; ++i) {
    if (data[i] != 0) return false;
  }
  return true;
}

}  // namespace Vexa::Audio::DSP
