#include "DXPlugin/PCMConversion.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VexaExt {
namespace DXPlugin {

namespace {

const float k16BitToFloat = 1.f / 32767.f;
const float k8BitToFloat = 1.f / 127.f;

// Rounds half away from zero and clips; not-a-number becomes 0.
inline int RoundClipped(float x, int low, int high) {
  if (!(x == x)) return 0;
  if (x >= static_cast<float>(high)) return high;
  if (x <= static_cast<float>(low)) return low;
  return static_cast<int>(x >= 0.f ? x + 0.5f : x - 0.5f);
}

#if defined(__SSE2__)
// The vector form of RoundClipped for 16-bit limits, step for step: NaN
// lanes become 0, the clip comes before the half is added (a clipped value
// plus or minus 0.5 truncates back to the limit), and the half's sign
// follows x >= 0, so -0 and the values just below 0.5 round as the scalar
// form does.
inline __m128i RoundClipped16(__m128 x) {
  x = _mm_and_ps(x, _mm_cmpord_ps(x, x));
  x = _mm_min_ps(x, _mm_set1_ps(32767.f));
  x = _mm_max_ps(x, _mm_set1_ps(-32768.f));
  const __m128 positive = _mm_cmpge_ps(x, _mm_setzero_ps());
  const __m128 half =
      _mm_or_ps(_mm_and_ps(positive, _mm_set1_ps(0.5f)), _mm_andnot_ps(positive, _mm_set1_ps(-0.5f)));
  return _mm_cvttps_epi32(_mm_add_ps(x, half));
}
#endif

}  // namespace

void PCMToFloat(const uint8_t* data, int bits, float* floats, int count) {
  if (bits == 16) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(k16BitToFloat);
    for (; i + 8 <= count; i += 8) {
      const __m128i pcm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * i));
      // Sign extension: each sample into the high half of a lane, shifted down.
      const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(pcm, pcm), 16);
      const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(pcm, pcm), 16);
      _mm_storeu_ps(floats + i, _mm_mul_ps(_mm_cvtepi32_ps(low), scale));
      _mm_storeu_ps(floats + i + 4, _mm_mul_ps(_mm_cvtepi32_ps(high), scale));
    }
#endif
    for (; i < count; ++i) {
      int16_t sample;
      std::memcpy(&sample, data + 2 * i, sizeof sample);
      floats[i] = sample * k16BitToFloat;
    }
  } else if (bits == 8) {
    for (int i = 0; i < count; ++i) floats[i] = (static_cast<int>(data[i]) - 128) * k8BitToFloat;
  }
}

void FloatToPCM(const float* floats, int count, int bits, uint8_t* data) {
  if (bits == 16) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(32767.f);
    for (; i + 8 <= count; i += 8) {
      const __m128i low = RoundClipped16(_mm_mul_ps(_mm_loadu_ps(floats + i), scale));
      const __m128i high = RoundClipped16(_mm_mul_ps(_mm_loadu_ps(floats + i + 4), scale));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(data + 2 * i), _mm_packs_epi32(low, high));
    }
#endif
    for (; i < count; ++i) {
      const int16_t sample = static_cast<int16_t>(RoundClipped(floats[i] * 32767.f, -32768, 32767));
      std::memcpy(data + 2 * i, &sample, sizeof sample);
    }
  } else if (bits == 8) {
    for (int i = 0; i < count; ++i) {
      data[i] = static_cast<uint8_t>(RoundClipped(floats[i] * 127.f, -128, 127) + 128);
    }
  }
}

}  // namespace DXPlugin
}  // namespace VexaExt
