#pragma once

#include <cstdint>

namespace Vexa::Graphics {

// Blends the three 8-bit channels of source into destination by weight w
// (0 leaves destination unchanged): each channel becomes d + ((s - d) * w >> 8),
// the shift rounding towards minus infinity. Channels sit at bits 0-7, 8-15 and
// 16-23, so a packed 0x00RRGGBB colour and a GDI COLORREF blend alike; the top
// bytes of the arguments are ignored and the result's top byte is 0.
int BlendColor24(int source, int destination, uint8_t w);

// The 32-bit pixel blend (blue in bits 0-7, green 8-15, red 16-23): the colour
// channels as BlendColor24, and the alpha byte becomes w.
uint32_t BlendColor32(uint32_t source, uint32_t destination, uint8_t w);

}  // namespace Vexa::Graphics
