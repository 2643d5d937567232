#include "DXPlugin/CParamEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "DXPlugin/ReferenceTime.h"

namespace VexaExt::DXPlugin {

namespace {

const double kPi = 3.14159265358979323846;

bool SameSegment(const CParamEnvelope::Segment& a, const CParamEnvelope::Segment& b) {
  return std::memcmp(&a, &b, sizeof(CParamEnvelope::Segment)) == 0;
}

// A start time moved to the nearest sample boundary.
REFERENCE_TIME OnSampleGrid(REFERENCE_TIME time, double samplesPerTime) {
  if (!(samplesPerTime > 0.0)) return time;
  const double samples = std::trunc(static_cast<double>(time) * samplesPerTime);
  return TruncateToInt64(samples / samplesPerTime + 0.5);
}

}  // namespace

void CParamEnvelope::TakeInfo(const DMO::MP_PARAMINFO& record) {
  info = record;
  envelopeValue = record.mpdNeutralValue;
  DirectShow::CAutoLock guard(this);
  if (segments.empty() && !explicitFlag && !captured) {
    explicitFlag = true;
    explicitValue = record.mpdNeutralValue;
  }
}

HRESULT CParamEnvelope::AddSegments(const Segment* added, DWORD count, int sampleRate) {
  if (count == 0) return S_OK;
  if (!added) return E_POINTER;
  DirectShow::CAutoLock guard(this);
  const size_t previousSize = segments.size();
  try {
    segments.reserve(previousSize + count);
  } catch (const std::exception&) {
    return E_OUTOFMEMORY;
  }
  const double x = SamplesPerReferenceTime(sampleRate);
  REFERENCE_TIME first = INT64_MAX;
  for (DWORD i = 0; i < count; ++i) {
    segments.push_back(added[i]);
    first = std::min(first, OnSampleGrid(added[i].rtStart, x));
  }
  // Sorted before the search and the pruning: a bisection over an unsorted
  // list finds the wrong segment and would drop automation still to come.
  std::stable_sort(segments.begin(), segments.end(),
                   [](const Segment& a, const Segment& b) { return a.rtStart < b.rtStart; });
  const int k = Search(first);
  if (k > 0 && first < lastTime) segments.erase(segments.begin(), segments.begin() + k);
  // One copy of identical segments: duplicates share a start, so they sit in
  // the same run of equal starts.
  size_t kept = 0;
  size_t runStart = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (kept == 0 || segments[i].rtStart != segments[kept - 1].rtStart) runStart = kept;
    bool duplicate = false;
    for (size_t j = runStart; j < kept && !duplicate; ++j) duplicate = SameSegment(segments[j], segments[i]);
    if (!duplicate) segments[kept++] = segments[i];
  }
  segments.resize(kept);
  return S_OK;
}

void CParamEnvelope::Flush(REFERENCE_TIME start, REFERENCE_TIME end) {
  DirectShow::CAutoLock guard(this);
  segments.erase(
      std::remove_if(segments.begin(), segments.end(),
                     [start, end](const Segment& s) { return !(start >= s.rtEnd || end <= s.rtStart); }),
      segments.end());
  lastTime = 0;
  if (segments.empty() && !explicitFlag && !captured) {
    explicitFlag = true;
    explicitValue = envelopeValue.load();
  }
}

int CParamEnvelope::Search(REFERENCE_TIME t) const {
  const int n = static_cast<int>(segments.size());
  if (n == 0) return -1;
  if (t >= segments[n - 1].rtEnd) return n - 1;
  int low = 0;
  int high = n;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const REFERENCE_TIME start = segments[middle].rtStart;
    if (start == t) return middle;
    if (start < t) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  int i = low < n ? low : n - 1;
  while (i >= 0 && segments[i].rtStart > t) --i;
  return i;
}

void CParamEnvelope::Evaluate(REFERENCE_TIME t, int sampleRate) {
  DirectShow::CAutoLock guard(this);
  if (segments.empty()) return;
  const int index = Search(t);
  incremental = true;
  if (index < 0) {
    slope = 0.0;
    curvature = 0.0;
  } else {
    const Segment& s = segments[index];
    if (t < s.rtStart || t > s.rtEnd) {
      envelopeValue = s.valEnd;
      slope = 0.0;
      curvature = 0.0;
      // A segment that starts and ends between the previous sample and this
      // one (a jump off the sample grid) contains no sample's time: this
      // sample, its change point, is where the envelope takes over.
      if (t > s.rtEnd && sampleRate > 0 &&
          s.rtStart > SampleTime(FirstSampleAtOrAfter(t, sampleRate) - 1, sampleRate))
        explicitFlag = false;
    } else {
      explicitFlag = false;
      const double seconds = (static_cast<double>(s.rtEnd) - static_cast<double>(s.rtStart)) * 1e-7;
      const double delta = static_cast<double>(s.valEnd) - static_cast<double>(s.valStart);
      // The segment's length in samples; a rate of 0 gives no per-sample motion.
      const double length = sampleRate * seconds;
      double value = s.valStart;
      double newSlope = 0.0;
      double newCurvature = 0.0;
      if (seconds != 0.0 && s.iCurve != DMO::MP_CURVE_JUMP) {
        const double f = (static_cast<double>(t) - static_cast<double>(s.rtStart)) * 1e-7 / seconds;
        switch (s.iCurve) {
          case DMO::MP_CURVE_LINEAR:
            value = s.valStart + f * delta;
            if (length > 0.0) newSlope = delta / length;
            break;
          case DMO::MP_CURVE_SQUARE:
          case DMO::MP_CURVE_INVSQUARE: {
            const bool square = s.iCurve == DMO::MP_CURVE_SQUARE;
            const double x = square ? f : f - 1.0;
            const double base = square ? s.valStart : s.valEnd;
            const double c = square ? delta : -delta;
            value = base + c * x * x;
            if (length > 0.0) {
              newSlope = (2.0 * x + 1.0 / length) * c / length;
              newCurvature = 2.0 * c / (length * length);
            }
            break;
          }
          default:
            incremental = false;
            value = s.valStart + delta * (std::sin(kPi * (f - 0.5)) + 1.0) / 2.0;
            break;
        }
      }
      // At its end a segment has nothing left to move: a slope there would
      // carry the value past the end value until the next change point.
      if (t == s.rtEnd) {
        newSlope = 0.0;
        newCurvature = 0.0;
      }
      envelopeValue = static_cast<float>(value);
      slope = newSlope;
      curvature = newCurvature;
    }
  }
  if (t > lastTime) lastTime = t;
}

HRESULT CParamEnvelope::CollectTimes(int64_t start, int64_t end, int sampleRate,
                                     std::vector<int64_t>& times) {
  DirectShow::CAutoLock guard(this);
  // Without a rate there is no time to evaluate at.
  if (sampleRate <= 0) return S_OK;
  try {
    times.reserve(times.size() + 2 * segments.size());
  } catch (const std::exception&) {
    return E_OUTOFMEMORY;
  }
  for (const Segment& s : segments) {
    // The first sample at or after each end, so that the piece starting there
    // is evaluated inside the segment (or, at its end, past it).
    const int64_t a = FirstSampleAtOrAfter(s.rtStart, sampleRate);
    const int64_t b = FirstSampleAtOrAfter(s.rtEnd, sampleRate);
    if (a >= start && a < end) times.push_back(a);
    if (b >= start && b < end) times.push_back(b);
  }
  return S_OK;
}

void CParamEnvelope::SetExplicitValue(float value) {
  explicitFlag = true;
  explicitValue = value;
  envelopeValue = value;
  slope = 0.0;
  curvature = 0.0;
}

void CParamEnvelope::SetCaptured(bool capture) {
  // A gesture that starts while the envelope drives the value holds the value
  // it had, instead of jumping back to an old explicit value.
  if (capture && !captured && !explicitFlag) explicitValue = envelopeValue.load();
  captured = capture;
}

int CParamEnvelope::GetSegmentCount() {
  DirectShow::CAutoLock guard(this);
  return static_cast<int>(segments.size());
}

CParamEnvelope::Segment CParamEnvelope::GetSegment(int index) {
  DirectShow::CAutoLock guard(this);
  return index >= 0 && index < static_cast<int>(segments.size()) ? segments[index] : Segment{};
}

REFERENCE_TIME CParamEnvelope::GetLastTime() {
  DirectShow::CAutoLock guard(this);
  return lastTime;
}

}  // namespace VexaExt::DXPlugin
