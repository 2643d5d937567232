#pragma once

#include <cstdint>

namespace Vexa::Layout {

// Conversions of the layout algorithms. Sizes, margins and fractions come
// from skins, so sums are formed in 64 bits and every result saturates to the
// int range instead of overflowing; a NaN converts to 0.

// Truncation toward zero.
int TruncateToInt(float value);
// Nearest integer, halves away from zero.
int RoundToInt(float value);
// A 64-bit intermediate brought back into the int range.
int ClampToInt(int64_t value);

}  // namespace Vexa::Layout
