#pragma once

#include <cmath>
#include <cstdint>

namespace VexaExt {
namespace DXPlugin {

// Hosts time automation in 100-nanosecond units; the stream counts samples.

// Samples per 100 ns at a sample rate.
inline double SamplesPerReferenceTime(int sampleRate) { return sampleRate * 1e-7; }

// trunc(value) as a 64-bit integer, held at the limits (0 for NaN), so that
// a host's extreme times cannot make the conversion undefined.
inline int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547748e18) return INT64_MAX;
  if (value <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<int64_t>(value);
}

}  // namespace DXPlugin
}  // namespace VexaExt
