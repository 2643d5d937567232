#pragma once

#include <cmath>
#include <cstdint>

namespace VexaExt::DXPlugin {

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

namespace ReferenceTimeDetail {

const int64_t kUnitsPerSecond = 10000000;

// floor(a / b) and its remainder in [0, b), for b > 0.
inline void FloorDivide(int64_t a, int64_t b, int64_t& quotient, int64_t& remainder) {
  quotient = a / b;
  remainder = a % b;
  if (remainder < 0) {
    --quotient;
    remainder += b;
  }
}

// quotient * factor + extra, held at the limits.
inline int64_t Scale(int64_t quotient, int64_t factor, int64_t extra) {
  if (quotient > (INT64_MAX - extra) / factor) return INT64_MAX;
  if (quotient < INT64_MIN / factor) return INT64_MIN;
  return quotient * factor + extra;
}

// value * to / from rounded down (or up), held at the limits; from and to
// are positive, one of them 10^7 and the other an int, so that the rest
// (below from) times to stays below 10^7 * 2^31.
inline int64_t Convert(int64_t value, int64_t from, int64_t to, bool roundUp) {
  int64_t whole = 0;
  int64_t rest = 0;
  FloorDivide(value, from, whole, rest);
  const int64_t partial = (rest * to + (roundUp ? from - 1 : 0)) / from;
  return Scale(whole, to, partial);
}

}  // namespace ReferenceTimeDetail

// The two conversions the envelopes use, in exact integer arithmetic: a time
// and a sample position map to each other so that sample p lies at or after
// time t exactly when SampleTime(p) >= t. Rounding either one to the nearest
// instead put a change point up to half a sample before its segment, whose
// value was then never applied. Both answer 0 for a rate that is not positive.

// The first sample whose time is at or after t: ceil(t * rate / 10^7).
inline int64_t FirstSampleAtOrAfter(int64_t time, int sampleRate) {
  if (sampleRate <= 0) return 0;
  return ReferenceTimeDetail::Convert(time, ReferenceTimeDetail::kUnitsPerSecond, sampleRate, true);
}

// The time of sample p, rounded down to 100 ns: floor(p * 10^7 / rate).
inline int64_t SampleTime(int64_t sample, int sampleRate) {
  if (sampleRate <= 0) return 0;
  return ReferenceTimeDetail::Convert(sample, sampleRate, ReferenceTimeDetail::kUnitsPerSecond, false);
}

}  // namespace VexaExt::DXPlugin
