/*
 * Drives a parameter envelope through time and checks the value it reports at each moment. A test
 * gives a fresh envelope a record with its range and neutral value, hands it segments with
 * AddSegments, then moves it along with Evaluate and reads value, slope, curvature and the
 * explicit flag. The envelope remembers where it was last evaluated, so the order of calls
 * matters: a gap, newly added segments or a value set by hand give results that depend on what was
 * played before. Times go in as reference times of 100 ns, while slopes and change points are
 * counted in samples at kRate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DXPlugin/CParamEnvelope.h"
#include "DXPlugin/ReferenceTime.h"
#include "dxplugin/Support/DXTestSupport.h"

namespace {

using namespace DXTest;
using DX::CParamEnvelope;

// At this rate half a second is exactly sample 22050, so the halfway cases fall on the sample
// grid.
const int kRate = 44100;

// Fields not set here stay zero from the empty initializer.
DMO::MP_PARAMINFO Record(float minimum, float maximum, float neutral) {
  DMO::MP_PARAMINFO record = {};
  record.mpType = DMO::MPT_FLOAT;
  record.mpdMinValue = minimum;
  record.mpdMaxValue = maximum;
  record.mpdNeutralValue = neutral;
  return record;
}

// One row of the table below: the segments to add, the times to evaluate, and the state expected
// afterwards.
struct EvaluationCase {
  const char* what;
  std::vector<DMO::MP_ENVELOPE_SEGMENT> segments;
  // Evaluated in this order; the checks apply to the last one.
  std::vector<double> times;
  float value;
  // Change from this sample to the next, not the derivative. A ramp from 0 to 1 over one second
  // gives 1 / 44100.
  double slope;
  // Change of the slope per sample, so a linear segment has 0 and a square one a constant.
  double curvature;
  // False for the sine rows, whose slope and curvature are expected to read 0 even halfway up the
  // curve. A constant second difference cannot describe a sine.
  bool incremental;
  // False when no segment has taken over and the explicit value still counts.
  bool followsEnvelope;
};

// The square rows show how slope and curvature are defined. With p = 0.5 and a step of 1 / L, (p +
// 1 / L)^2 - p^2 = (1 + 1 / L) / L, and the difference between two such steps is 2 / L^2. The
// inverse square 1 - (1 - p)^2 gives (1 - 1 / L) / L and -2 / L^2 in the same way.
TEST(CParamEnvelopeTest, SegmentsGiveTheirCurveAtATime) {
  const double L = kRate;  // one second in samples
  const std::vector<EvaluationCase> cases = {
      {"linear halfway", {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR)}, {0.5}, 0.5f, 1.0 / L, 0.0, true, true},
      {"linear at its start",
       {Segment(0, 1, 2, 4, DMO::MP_CURVE_LINEAR)},
       {0.0},
       2.f,
       2.0 / L,
       0.0,
       true,
       true},
      {"linear at its end stops moving",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR)},
       {1.0},
       1.f,
       0.0,
       0.0,
       true,
       true},
      {"square at its end stops moving",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_SQUARE)},
       {1.0},
       1.f,
       0.0,
       0.0,
       true,
       true},
      {"jump holds its start value to its end",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_JUMP)},
       {1.0},
       0.f,
       0.0,
       0.0,
       true,
       true},
      {"jump after its end gives the end value",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_JUMP)},
       {0.5, 1.5},
       1.f,
       0.0,
       0.0,
       true,
       true},
      {"sine at its start", {Segment(0, 1, 0, 1, DMO::MP_CURVE_SINE)}, {0.0}, 0.f, 0.0, 0.0, false, true},
      {"sine halfway", {Segment(0, 1, 0, 1, DMO::MP_CURVE_SINE)}, {0.5}, 0.5f, 0.0, 0.0, false, true},
      {"sine at its end", {Segment(0, 1, 0, 1, DMO::MP_CURVE_SINE)}, {1.0}, 1.f, 0.0, 0.0, false, true},
      {"square halfway",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_SQUARE)},
       {0.5},
       0.25f,
       (1.0 + 1.0 / L) / L,
       2.0 / (L * L),
       true,
       true},
      {"inverse square halfway",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_INVSQUARE)},
       {0.5},
       0.75f,
       (-1.0 + 1.0 / L) * -1.0 / L,
       -2.0 / (L * L),
       true,
       true},
      {"a zero-length segment gives its start value",
       {Segment(1, 1, 3, 5, DMO::MP_CURVE_LINEAR)},
       {1.0},
       3.f,
       0.0,
       0.0,
       true,
       true},
      {"between segments the earlier end value holds",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR), Segment(2, 3, 5, 6, DMO::MP_CURVE_LINEAR)},
       {0.5, 1.5},
       1.f,
       0.0,
       0.0,
       true,
       true},
      {"after the last segment its end value holds",
       {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR), Segment(2, 3, 5, 6, DMO::MP_CURVE_LINEAR)},
       {2.5, 7.0},
       6.f,
       0.0,
       0.0,
       true,
       true},
      {"before the first segment the value stays explicit",
       {Segment(2, 3, 5, 6, DMO::MP_CURVE_LINEAR)},
       {1.0},
       0.25f,
       0.0,
       0.0,
       true,
       false},
  };
  // Each row gets its own envelope, because the last evaluated time and value would otherwise
  // carry over into the next row.
  for (const EvaluationCase& c : cases) {
    SCOPED_TRACE(c.what);
    CParamEnvelope envelope;
    // The neutral value 0.25 is what the row before the first segment expects to read back; no
    // other row expects it as a followed value except the square one, which also checks the
    // explicit flag.
    envelope.TakeInfo(Record(-10, 10, 0.25f));
    ASSERT_EQ(S_OK, envelope.AddSegments(c.segments.data(), static_cast<DWORD>(c.segments.size()), kRate));
    for (double t : c.times) envelope.Evaluate(Seconds(t), kRate);
    EXPECT_FLOAT_EQ(c.value, envelope.GetCurrentValue());
    // The tolerance has to stay far below 1 / L^2, about 5e-10, which is all that separates the
    // step to the next sample from the plain derivative in the square rows.
    EXPECT_NEAR(c.slope, envelope.GetSlope(), 1e-12);
    EXPECT_NEAR(c.curvature, envelope.GetCurvature(), 1e-15);
    EXPECT_EQ(c.incremental, envelope.IsIncremental());
    EXPECT_EQ(!c.followsEnvelope, envelope.IsExplicit());
  }
}

// An envelope without segments has only its explicit value to report, and TakeInfo sets that from
// the record.
TEST(CParamEnvelopeTest, TakingARecordMakesTheNeutralValueExplicit) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 1, 0.75f));
  EXPECT_TRUE(envelope.IsExplicit());
  EXPECT_FLOAT_EQ(0.75f, envelope.GetCurrentValue());
  // Evaluating with no segment changes nothing.
  envelope.Evaluate(Seconds(1), kRate);
  EXPECT_TRUE(envelope.IsExplicit());
  EXPECT_FLOAT_EQ(0.75f, envelope.GetCurrentValue());
}

// Five segments go in and three remain: early is repeated within the batch and late across two
// calls. Only complete equals are merged, so sameStart, which differs from early just in its start
// value, stays.
TEST(CParamEnvelopeTest, SegmentsAreKeptSortedAndIdenticalOnesOnce) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 1, 0));
  const DMO::MP_ENVELOPE_SEGMENT late = Segment(2, 3, 0, 1, DMO::MP_CURVE_LINEAR);
  const DMO::MP_ENVELOPE_SEGMENT early = Segment(0, 1, 1, 0, DMO::MP_CURVE_LINEAR);
  const DMO::MP_ENVELOPE_SEGMENT sameStart = Segment(0, 1, 0.5f, 0, DMO::MP_CURVE_LINEAR);
  const DMO::MP_ENVELOPE_SEGMENT batch[] = {late, early, sameStart, early};
  ASSERT_EQ(S_OK, envelope.AddSegments(batch, 4, kRate));
  // A segment that is already stored still counts as success.
  ASSERT_EQ(S_OK, envelope.AddSegments(&late, 1, kRate));
  ASSERT_EQ(3, envelope.GetSegmentCount());
  EXPECT_EQ(early.rtStart, envelope.GetSegment(0).rtStart);
  // Both of the first two start at 0, so the start value tells them apart: equal starts keep the
  // order in which they were added.
  EXPECT_EQ(early.valStart, envelope.GetSegment(0).valStart);
  EXPECT_EQ(sameStart.valStart, envelope.GetSegment(1).valStart);
  EXPECT_EQ(late.rtStart, envelope.GetSegment(2).rtStart);
}

// Adding segments behind the playback position prunes what has been played. This guards the order
// of the two steps, sorting first and then searching for the place to prune.
TEST(CParamEnvelopeTest, AddingUnsortedSegmentsAfterPlaybackKeepsAutomationStillToCome) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 10, 0));
  const DMO::MP_ENVELOPE_SEGMENT stored[] = {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR),
                                             Segment(1, 2, 1, 2, DMO::MP_CURVE_LINEAR),
                                             Segment(2, 3, 2, 3, DMO::MP_CURVE_LINEAR)};
  ASSERT_EQ(S_OK, envelope.AddSegments(stored, 3, kRate));
  // Moves the position to 2.5 s, so that the segment added at 0.3 s lies in the past.
  envelope.Evaluate(Seconds(2.5), kRate);
  // A later segment first and a zero-length one last: searched before
  // sorting, the short one would pass for the last segment and the pruning
  // would take the future segment with it.
  const DMO::MP_ENVELOPE_SEGMENT added[] = {Segment(9, 10, 7, 8, DMO::MP_CURVE_LINEAR),
                                            Segment(0.3, 0.3, 4, 4, DMO::MP_CURVE_JUMP)};
  ASSERT_EQ(S_OK, envelope.AddSegments(added, 2, kRate));
  envelope.Evaluate(Seconds(9.5), kRate);
  // Halfway through the segment from 7 to 8, which is only there if the pruning spared it.
  EXPECT_FLOAT_EQ(7.5f, envelope.GetCurrentValue());
  // Going back in time is allowed, and the stored segment from 2 to 3 s must have survived as
  // well.
  envelope.Evaluate(Seconds(2.5), kRate);
  EXPECT_FLOAT_EQ(2.5f, envelope.GetCurrentValue());
}

// Pruning starts only once something has been evaluated, and then cuts off what lies in front of
// the newly added segment.
TEST(CParamEnvelopeTest, SegmentsAlreadyPlayedAreDroppedWhenEarlierOnesArrive) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 10, 0));
  const DMO::MP_ENVELOPE_SEGMENT stored[] = {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR),
                                             Segment(1, 2, 1, 2, DMO::MP_CURVE_LINEAR),
                                             Segment(4, 5, 4, 5, DMO::MP_CURVE_LINEAR)};
  ASSERT_EQ(S_OK, envelope.AddSegments(stored, 3, kRate));
  // Before playback nothing is dropped.
  const DMO::MP_ENVELOPE_SEGMENT first = Segment(1.5, 1.6, 3, 3, DMO::MP_CURVE_LINEAR);
  ASSERT_EQ(S_OK, envelope.AddSegments(&first, 1, kRate));
  EXPECT_EQ(4, envelope.GetSegmentCount());
  // Puts the position behind the start of the next segment to be added.
  envelope.Evaluate(Seconds(1.8), kRate);
  const DMO::MP_ENVELOPE_SEGMENT second = Segment(1.2, 1.4, 6, 6, DMO::MP_CURVE_LINEAR);
  ASSERT_EQ(S_OK, envelope.AddSegments(&second, 1, kRate));
  // The two segments in front of the one covering 1.2 s are gone.
  ASSERT_EQ(3, envelope.GetSegmentCount());
  EXPECT_EQ(Seconds(1.2), envelope.GetSegment(0).rtStart);
  EXPECT_EQ(Seconds(4), envelope.GetSegment(2).rtStart);
}

// A flush removes whole segments, even when the range covers only part of them. The envelope goes
// back to explicit when the last segment is gone, not before.
TEST(CParamEnvelopeTest, FlushRemovesOverlappingSegmentsAndRestoresTheExplicitValue) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 10, 0));
  const DMO::MP_ENVELOPE_SEGMENT stored[] = {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR),
                                             Segment(1, 2, 1, 2, DMO::MP_CURVE_LINEAR),
                                             Segment(3, 4, 3, 4, DMO::MP_CURVE_LINEAR)};
  ASSERT_EQ(S_OK, envelope.AddSegments(stored, 3, kRate));
  envelope.Evaluate(Seconds(1.5), kRate);
  EXPECT_FALSE(envelope.IsExplicit());
  // [2, 3] touches neither segment: a segment ending at 2 or starting at 3 stays.
  envelope.Flush(Seconds(2), Seconds(3));
  EXPECT_EQ(3, envelope.GetSegmentCount());
  // The last time reads 0 after a flush even though this one removed nothing.
  EXPECT_EQ(0, envelope.GetLastTime());
  // Cuts into the second half of the first segment and the first half of the second, and both go
  // completely.
  envelope.Flush(Seconds(0.5), Seconds(1.5));
  ASSERT_EQ(1, envelope.GetSegmentCount());
  EXPECT_EQ(Seconds(3), envelope.GetSegment(0).rtStart);
  EXPECT_FALSE(envelope.IsExplicit());
  envelope.Flush(INT64_MIN, INT64_MAX);
  EXPECT_EQ(0, envelope.GetSegmentCount());
  EXPECT_TRUE(envelope.IsExplicit());
  // The value last evaluated, halfway from 1 to 2, stays as the explicit one; the neutral value 0
  // does not come back.
  EXPECT_FLOAT_EQ(1.5f, envelope.GetCurrentValue());
}

// During a capture the envelope keeps following its segments underneath. The release therefore
// shows 0.75 at once, without another Evaluate.
TEST(CParamEnvelopeTest, ACaptureHoldsTheValueTheEnvelopeHad) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 10, 0));
  const DMO::MP_ENVELOPE_SEGMENT ramp = Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR);
  ASSERT_EQ(S_OK, envelope.AddSegments(&ramp, 1, kRate));
  envelope.Evaluate(Seconds(0.25), kRate);
  envelope.SetCaptured(true);
  EXPECT_FLOAT_EQ(0.25f, envelope.GetCurrentValue());
  envelope.Evaluate(Seconds(0.75), kRate);
  EXPECT_FLOAT_EQ(0.25f, envelope.GetCurrentValue());
  envelope.SetCaptured(false);
  EXPECT_FLOAT_EQ(0.75f, envelope.GetCurrentValue());
}

// Both parts end a segment between samples 22050 and 22051. What differs is whether samples have
// already been evaluated inside it.
TEST(CParamEnvelopeTest, ASegmentBetweenTwoSamplesTakesOverAtTheNextOneButAnOlderOneDoesNot) {
  // Sample 22050 lies at 500 ms and 22051 at about 500.0227 ms.
  const REFERENCE_TIME before = DX::SampleTime(22050, kRate);
  const REFERENCE_TIME after = DX::SampleTime(22051, kRate);
  {
    SCOPED_TRACE("an instant jump at 500.01 ms");
    CParamEnvelope envelope;
    envelope.TakeInfo(Record(-60, 60, 0));
    DMO::MP_ENVELOPE_SEGMENT jump = {};
    // In units of 100 ns this is just after sample 22050 at 5000000 and before sample 22051 at
    // about 5000227, so no sample ever hits the jump itself.
    jump.rtStart = jump.rtEnd = 5000100;
    jump.valStart = jump.valEnd = 6.f;
    jump.iCurve = DMO::MP_CURVE_JUMP;
    ASSERT_EQ(S_OK, envelope.AddSegments(&jump, 1, kRate));
    envelope.Evaluate(before, kRate);
    EXPECT_TRUE(envelope.IsExplicit());
    EXPECT_EQ(0.f, envelope.GetCurrentValue());
    // The jump lies between the last evaluated time and this one, so its end value must be picked
    // up here or it would be lost.
    envelope.Evaluate(after, kRate);
    EXPECT_FALSE(envelope.IsExplicit());
    EXPECT_EQ(6.f, envelope.GetCurrentValue());
  }
  {
    SCOPED_TRACE("a value set after a ramp that samples went through");
    CParamEnvelope envelope;
    envelope.TakeInfo(Record(-60, 60, 0));
    // Ends 100 ns after sample 22050, so at the next sample the ramp is over.
    DMO::MP_ENVELOPE_SEGMENT ramp = Segment(0.25, 0.5000001, 0, 6, DMO::MP_CURVE_LINEAR);
    ASSERT_EQ(S_OK, envelope.AddSegments(&ramp, 1, kRate));
    envelope.Evaluate(Seconds(0.3), kRate);
    EXPECT_FALSE(envelope.IsExplicit());
    // Set after the ramp was followed at 0.3 s. The ramp's end must not overwrite it with 6 at the
    // next evaluation.
    envelope.SetExplicitValue(-3.f);
    envelope.Evaluate(after, kRate);
    EXPECT_TRUE(envelope.IsExplicit());
    EXPECT_EQ(-3.f, envelope.GetCurrentValue());
  }
}

// Positions are in samples, with the start of the range included and its end excluded. A point
// shared by two segments is reported once for each.
TEST(CParamEnvelopeTest, ChangePointsAreTheSegmentEndsOnTheSampleGridInsideTheRange) {
  CParamEnvelope envelope;
  envelope.TakeInfo(Record(0, 10, 0));
  const DMO::MP_ENVELOPE_SEGMENT stored[] = {Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR),
                                             Segment(1, 2, 1, 2, DMO::MP_CURVE_LINEAR)};
  ASSERT_EQ(S_OK, envelope.AddSegments(stored, 2, kRate));
  std::vector<int64_t> times;
  ASSERT_EQ(S_OK, envelope.CollectTimes(0, kRate * 2, kRate, times));
  // 0 and 1 s for the first, 1 s again for the second (2 s lies outside).
  EXPECT_EQ((std::vector<int64_t>{0, kRate, kRate}), times);
  times.clear();
  // The points 0 and 44100 lie just outside on either side: 0 is before the start and 44100 is the
  // excluded end.
  ASSERT_EQ(S_OK, envelope.CollectTimes(1, kRate, kRate, times));
  EXPECT_TRUE(times.empty());
}

}  // namespace
