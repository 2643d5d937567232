#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "Sdk/DMO/MediaParams.h"
#include "Sdk/DirectShow/CCritSec.h"

namespace VexaExt::DXPlugin {

// The automation of one DX parameter: the host's segments (100 ns reference
// time), kept sorted by start time, and the value they give at the latest
// evaluated time, with its per-sample slope and curvature so that the DSP
// filter can follow linear and quadratic segments without cutting a buffer.
//
// The current value is the explicit value while the parameter is explicit
// (after SetParam, or a flush that emptied the envelope) or captured (an edit
// gesture), else the envelope's value. Evaluating inside a segment makes the
// parameter follow its envelope again; so does evaluating at the first sample
// after a segment that lies wholly between two samples.
//
// The segment list is changed and read only under the envelope's own lock
// (this object). The value, the flags, slope and curvature are single words
// that the host, the editor and the streaming thread read and write without it.
class CParamEnvelope : public DirectShow::CCritSec {
 public:
  using Segment = DMO::MP_ENVELOPE_SEGMENT;

  CParamEnvelope() = default;

  // Copies the record; the envelope value becomes its neutral value, which is
  // also the explicit value while no segment and no capture applies.
  void TakeInfo(const DMO::MP_PARAMINFO& record);
  const DMO::MP_PARAMINFO& GetInfo() const { return info; }

  // Appends the segments, drops the ones already played (segments in front of
  // the one covering the earliest new start, once playback passed that start),
  // sorts by start time and keeps one copy of identical segments.
  // E_OUTOFMEMORY leaves the list as it was.
  HRESULT AddSegments(const Segment* segments, DWORD count, int sampleRate);
  // Removes every segment that overlaps [start, end].
  void Flush(REFERENCE_TIME start, REFERENCE_TIME end);
  // Moves the envelope value, slope and curvature to time t (100 ns).
  void Evaluate(REFERENCE_TIME t, int sampleRate);
  // Appends the change points that fall in [start, end): for each end of each
  // segment, the first sample at or after it (FirstSampleAtOrAfter).
  HRESULT CollectTimes(int64_t start, int64_t end, int sampleRate, std::vector<int64_t>& times);

  // What SetParam does with a value already limited to the range.
  void SetExplicitValue(float value);
  void SetCaptured(bool captured);

  float GetCurrentValue() const {
    return explicitFlag.load() || captured.load() ? explicitValue.load() : envelopeValue.load();
  }
  float GetEnvelopeValue() const { return envelopeValue.load(); }
  float GetExplicitValue() const { return explicitValue.load(); }
  // Change of the value per sample at the last evaluated point, and its change.
  double GetSlope() const { return slope.load(); }
  double GetCurvature() const { return curvature.load(); }
  // False while a curve applies that slope and curvature do not describe (sine).
  bool IsIncremental() const { return incremental.load(); }
  bool IsExplicit() const { return explicitFlag.load(); }
  bool IsCaptured() const { return captured.load(); }

  // Under the lock.
  int GetSegmentCount();
  Segment GetSegment(int index);
  REFERENCE_TIME GetLastTime();

 private:
  // The index of the segment that decides time t, or -1; the list is sorted.
  int Search(REFERENCE_TIME t) const;

  DMO::MP_PARAMINFO info = {};
  std::vector<Segment> segments;
  std::atomic<float> envelopeValue{0.f};
  std::atomic<double> slope{0.0};
  std::atomic<double> curvature{0.0};
  std::atomic<bool> incremental{true};
  std::atomic<bool> explicitFlag{false};
  std::atomic<bool> captured{false};
  std::atomic<float> explicitValue{0.f};
  REFERENCE_TIME lastTime = 0;
};

}  // namespace VexaExt::DXPlugin
