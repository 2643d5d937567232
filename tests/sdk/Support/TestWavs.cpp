/*
 * Builds an in-memory WAV whose samples come from a xorshift generator with a fixed seed, so the
 * same arguments give the same bytes on each run.
 */
#include "Support/TestWavs.h"

#include <cstring>

namespace VexaTest {

VexaHost::CWavFile MakeTestWav(WORD formatTag, WORD channels, DWORD sampleRate, WORD bits, DWORD frames) {
  VexaHost::CWavFile wav(formatTag, channels, sampleRate, bits);
  std::vector<BYTE>& data = wav.Data();
  const DWORD samples = frames * channels;
  data.resize(static_cast<size_t>(samples) * (bits / 8));
  unsigned state = 0x2545F491u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (DWORD i = 0; i < samples; ++i) {
    const unsigned r = next();
    if (bits == 8) {
      // The first 256 samples count from 0 to 255; later ones take the generator's low byte.
      data[i] = static_cast<BYTE>(i < 256 ? i : r);
    } else if (bits == 16) {
      short value = static_cast<short>(r);
      if (i == 0) value = -32768;
      if (i == 1) value = 32767;
      std::memcpy(&data[i * 2], &value, 2);
    } else if (bits == 32) {
      // The remainder, 0 to 3000, becomes -1.5 to 1.5: 2750 gives 1.25. The cast to int keeps the
      // subtraction signed.
      float value = (static_cast<int>(r % 3001) - 1500) / 1000.0f;
      if (i == 0) value = -1.0f;
      if (i == 1) value = 1.0f;
      std::memcpy(&data[i * 4], &value, 4);
    } else {
      for (int b = 0; b < bits / 8; ++b) data[i * (bits / 8) + b] = static_cast<BYTE>(r >> (8 * b));
    }
  }
  return wav;
}

}  // namespace VexaTest
