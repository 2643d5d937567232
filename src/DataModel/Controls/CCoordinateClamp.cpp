/*
 * Bounds floats before they become ints. Trunc builds on Clamp, and ContinuousSampleCount on
 * SaturatedCount.
 */
#include "DataModel/Controls/CCoordinateClamp.h"

#include <algorithm>
#include <cmath>

namespace Vexa::DataModel::Controls {

float CCoordinateClamp::Clamp(float value, int size) {
  if (IsNaN(value)) return value;
  const float extent = static_cast<float>(std::max(size, 1));
  // For size 100, 350 becomes 200 and -250 becomes -100.
  return std::min(std::max(value, -extent), 2.f * extent);
}

int CCoordinateClamp::Trunc(float value, int size) {
  if (IsNaN(value)) return 0;
  return static_cast<int>(Clamp(value, size));
}

int CCoordinateClamp::SaturatedCount(double value, int maximum) {
  if (!(value > 0.0)) return 0;  // NaN too
  // Compared before the cast, which would be undefined for a value beyond int; a negative maximum
  // gives 0.
  if (value >= static_cast<double>(maximum)) return std::max(maximum, 0);
  return static_cast<int>(value);
}

int CCoordinateClamp::ContinuousSampleCount(int length, float rate) {
  if (length <= 0 || !(rate > 0.f) || std::isinf(rate)) return 0;
  const double perPixel = std::min(static_cast<double>(rate), static_cast<double>(kMaxSamplesPerPixel));
  // Multiplied as long long, since length * 16 can overflow an int.
  const int ceiling = static_cast<int>(
      std::min(static_cast<long long>(length) * kMaxSamplesPerPixel, static_cast<long long>(kMaxSamples)));
  return SaturatedCount(static_cast<double>(length) * perPixel + 0.5, ceiling);
}

}  // namespace Vexa::DataModel::Controls
