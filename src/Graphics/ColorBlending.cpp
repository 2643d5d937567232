/*
 * Mixes packed pixels channel by channel: BlendColor32 strips the top bytes, lets BlendColor24 mix
 * the three colour channels, then puts the weight in the alpha byte.
 */
#include "Graphics/ColorBlending.h"

namespace Vexa::Graphics {

namespace {

// v >> 8 as an arithmetic shift, written out: shifting a negative int is only
// implementation-defined before C++20.
inline int ShiftDown8(int v) { return v >= 0 ? v >> 8 : -((-v + 255) >> 8); }

inline int BlendChannel(uint32_t s, uint32_t d, int shift, int w) {
  const int sc = static_cast<int>((s >> shift) & 0xFFu);
  const int dc = static_cast<int>((d >> shift) & 0xFFu);
  // The result stays between dc and sc, so it cannot carry into a neighbouring channel. At weight
  // 255, sc 255 over dc 0 gives 254 (65025 >> 8), while sc 0 over dc 255 gives 0.
  return dc + ShiftDown8((sc - dc) * w);
}

}  // namespace

int BlendColor24(int source, int destination, uint8_t w) {
  const uint32_t s = static_cast<uint32_t>(source);
  const uint32_t d = static_cast<uint32_t>(destination);
  return BlendChannel(s, d, 0, w) | BlendChannel(s, d, 8, w) << 8 | BlendChannel(s, d, 16, w) << 16;
}

uint32_t BlendColor32(uint32_t source, uint32_t destination, uint8_t w) {
  const uint32_t rgb = static_cast<uint32_t>(
      BlendColor24(static_cast<int>(source & 0xFFFFFFu), static_cast<int>(destination & 0xFFFFFFu), w));
  return rgb | static_cast<uint32_t>(w) << 24;
}

}  // namespace Vexa::Graphics
