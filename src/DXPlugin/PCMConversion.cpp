#include "DXPlugin/PCMConversion.h"

#include <cstring>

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

}  // namespace

void PCMToFloat(const uint8_t* data, int bits, float* floats, int count) {
  if (bits == 16) {
    for (int i = 0; i < count; ++i) {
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
    for (int i = 0; i < count; ++i) {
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
