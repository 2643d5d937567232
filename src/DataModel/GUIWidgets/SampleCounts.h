#pragma once

#include <cmath>

namespace Vexa::DataModel::GUIWidgets {

// Largest number of samples along one axis of a colour map, scale or 3D
// surface: a discrete axis can report 2^31 positions and a skin any rate.
constexpr int kMaxAxisSamples = 4096;

// trunc(value) saturated to 0..limit; NaN gives 0.
inline int SaturatedCount(double value, int limit = kMaxAxisSamples) {
  if (!(value > 0.0)) return 0;
  if (value >= static_cast<double>(limit)) return limit;
  return static_cast<int>(value);
}

// Samples along an axis of the given pixel length: trunc(length * rate), or
// the rounded visible count of a discrete axis (visible count not -1). A
// rate of 0, below 0, infinite or NaN samples nothing.
inline int AxisSampleCount(int length, float rate, float visibleCount) {
  if (visibleCount != -1.0f) return SaturatedCount(std::trunc(double(visibleCount) + 0.5));
  if (!std::isfinite(rate) || rate <= 0.0f) return 0;
  return SaturatedCount(double(length) * double(rate));
}

}  // namespace Vexa::DataModel::GUIWidgets
