/*
 * Converts to int with saturation: the range is tested before each cast, because casting a float
 * that does not fit is undefined behaviour.
 */
#include "Layout/LayoutArithmetic.h"

#include <cmath>
#include <limits>

namespace Vexa::Layout {

int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact in float; anything at or beyond it does not fit.
  constexpr float kLimit = 2147483648.0f;
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The half goes away from zero before truncation: 2.5 gives 3, -2.5 gives -3.
int RoundToInt(float value) { return TruncateToInt(value >= 0.0f ? value + 0.5f : value - 0.5f); }

int ClampToInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace Vexa::Layout
