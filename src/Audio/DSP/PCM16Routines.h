#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vexa::Audio::DSP {

// 16-bit PCM samples as the DSP sees them: signed, s / 32767 as a float. Back
// to PCM a value is multiplied by 32767, rounded half away from zero and
// clipped to -32768..32767, not-a-number giving 0, so that every PCM value
// comes back bit for bit (-32768 too). The host adapters' conversions and a
// filter's one-pass 16-bit road are built from these, so both give the same
// bytes. Samples are read and written as bytes: host buffers need not be
// aligned.

const float kPCM16ToFloat = 1.f / 32767.f;
const float kFloatToPCM16 = 32767.f;

// Rounds half away from zero and clips; not-a-number becomes 0.
inline int RoundClipped(float x, int low, int high) {
  if (!(x == x)) return 0;
  if (x >= static_cast<float>(high)) return high;
  if (x <= static_cast<float>(low)) return low;
  return static_cast<int>(x >= 0.f ? x + 0.5f : x - 0.5f);
}

inline float PCM16ToFloat(int16_t sample) { return sample * kPCM16ToFloat; }
inline int16_t FloatToPCM16(float value) {
  return static_cast<int16_t>(RoundClipped(value * kFloatToPCM16, -32768, 32767));
}

#if defined(__SSE2__)
// Eight samples as two vectors of floats, the first four in low.
inline void LoadPCM16(const uint8_t* data, __m128& low, __m128& high) {
  const __m128i pcm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  // Sign extension: each sample into the high half of a lane, shifted down.
  const __m128 scale = _mm_set1_ps(kPCM16ToFloat);
  low = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(pcm, pcm), 16)), scale);
  high = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(pcm, pcm), 16)), scale);
}

// The vector form of RoundClipped for 16-bit limits, step for step: NaN
// lanes become 0, the clip comes before the half is added (a clipped value
// plus or minus 0.5 truncates back to the limit), and the half takes x's
// sign. That differs from the scalar x >= 0 only at -0, where both -0.5 and
// +0.5 truncate to 0; the values just below 0.5 round as the scalar form does.
inline __m128i RoundClipped16(__m128 x) {
  x = _mm_and_ps(x, _mm_cmpord_ps(x, x));
  x = _mm_min_ps(x, _mm_set1_ps(32767.f));
  x = _mm_max_ps(x, _mm_set1_ps(-32768.f));
  const __m128 half = _mm_or_ps(_mm_and_ps(x, _mm_set1_ps(-0.f)), _mm_set1_ps(0.5f));
  return _mm_cvttps_epi32(_mm_add_ps(x, half));
}

// Eight floats back as eight samples (FloatToPCM16 for each).
inline void StorePCM16(__m128 low, __m128 high, uint8_t* data) {
  const __m128 scale = _mm_set1_ps(kFloatToPCM16);
  const __m128i packed =
      _mm_packs_epi32(RoundClipped16(_mm_mul_ps(low, scale)), RoundClipped16(_mm_mul_ps(high, scale)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(data), packed);
}
#endif

// count interleaved samples times a gain, as the float road computes them:
// FloatToPCM16(PCM16ToFloat(s) * factor), the even samples by evenFactor,
// the odd ones by oddFactor (a stereo pair's left and right, or a mono
// factor twice). in and out are the same buffer or apart.
void ScalePCM16(const uint8_t* in, uint8_t* out, int count, float evenFactor, float oddFactor);

// Whether every one of count samples reads as silence to the float road:
// below 1e-10 in size, which for 16-bit samples means 0.
bool IsSilentPCM16(const uint8_t* data, int count);

}  // namespace Vexa::Audio::DSP
