// Automation timing at the rates hosts use, with segment times that do not
// fall on the sample grid (as times from a tempo map never do).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "DXPlugin/CDXPlugProcessor.h"
#include "dxplugin/Support/DXStreamSupport.h"

namespace {

using namespace DXTest;
using StereoGain = Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>;
using Vexa::Audio::DSP::Filters::CGain;

const DWORD kRates[] = {44100, 48000};

// A beat of a tempo, in seconds.
double Beats(double count, double beatsPerMinute) { return count * 60.0 / beatsPerMinute; }

// Whether sample k of a stream at rate starts at or after time t (100 ns),
// in exact integers: k / rate >= t / 10^7.
bool AtOrAfter(int64_t k, REFERENCE_TIME t, DWORD rate) {
  return k * 10000000 >= t * static_cast<int64_t>(rate);
}

DMO::MP_ENVELOPE_SEGMENT TimeSegment(REFERENCE_TIME start, REFERENCE_TIME end, float startValue,
                                     float endValue, DMO::MP_CURVE_TYPE curve) {
  DMO::MP_ENVELOPE_SEGMENT segment = {};
  segment.rtStart = start;
  segment.rtEnd = end;
  segment.valStart = startValue;
  segment.valEnd = endValue;
  segment.iCurve = curve;
  return segment;
}

class CAutomationTimingTest : public testing::Test {
 protected:
  // A processor over the filter streaming float stereo at rate, in place.
  void Make(Vexa::Audio::DSP::IFilter* filter, DWORD rate) {
    processor.reset(new CTestProcessor(filter, configuration.config));
    pin.reset(new CTestOutputPin(8));
    processor->SetOutputPin(pin.get());
    processor->Start(Float(2, rate), Float(2, rate));
  }
  // One buffer of frames stereo frames of 1.0, processed; the left channel out.
  std::vector<float> Stream(int frames) {
    CTestSample sample(frames * 8);
    sample.Fill(std::vector<float>(static_cast<size_t>(frames) * 2, 1.f));
    EXPECT_EQ(S_OK, processor->ProcessReceive(&sample));
    const std::vector<float> data = sample.Contents<float>();
    std::vector<float> left;
    for (size_t i = 0; i < data.size(); i += 2) left.push_back(data[i]);
    return left;
  }
  DX::CMediaParams& Params() { return *processor->GetMediaParams(); }

  CTestConfiguration configuration;
  std::unique_ptr<CTestProcessor> processor;
  std::unique_ptr<CTestOutputPin> pin;
};

TEST_F(CAutomationTimingTest, AJumpOffTheSampleGridAppliesAtTheFirstSampleAtOrAfterIt) {
  const REFERENCE_TIME times[] = {Seconds(0.50001), Seconds(Beats(1, 123)), Seconds(Beats(1.5, 97))};
  const float six = CGain::DecibelsToFactor(6.f);
  for (DWORD rate : kRates) {
    for (REFERENCE_TIME t : times) {
      // An instant jump, and one that holds its value for a quarter second.
      for (REFERENCE_TIME length : {REFERENCE_TIME(0), Seconds(0.25)}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, jump at " << t << " held " << length);
        Make(new StereoGain, rate);
        DMO::MP_ENVELOPE_SEGMENT jump = TimeSegment(t, t + length, 6.f, 6.f, DMO::MP_CURVE_JUMP);
        ASSERT_EQ(S_OK, Params().AddEnvelope(1, 1, &jump));
        // One second in one buffer.
        const std::vector<float> out = Stream(static_cast<int>(rate));
        size_t first = 0;
        while (first < out.size() && out[first] == 1.f) ++first;
        ASSERT_LT(first, out.size()) << "the jump was never applied";
        EXPECT_TRUE(AtOrAfter(static_cast<int64_t>(first), t, rate)) << first;
        EXPECT_FALSE(AtOrAfter(static_cast<int64_t>(first) - 1, t, rate)) << first;
        for (size_t k = first; k < out.size(); ++k) ASSERT_EQ(six, out[k]) << k;
      }
    }
  }
}

TEST_F(CAutomationTimingTest, ALinearRampIsFollowedFromItsStartAndEndsExactlyOnItsEndValue) {
  struct Span {
    REFERENCE_TIME start;
    REFERENCE_TIME end;
  };
  const Span spans[] = {{Seconds(0.2), Seconds(1.00001)},
                        {Seconds(Beats(1, 123)), Seconds(Beats(2, 123))},
                        {Seconds(0.10001), Seconds(0.70003)}};
  const float from = 0.f;
  const float to = 8.f;
  for (DWORD rate : kRates) {
    for (const Span& span : spans) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, ramp " << span.start << " to " << span.end);
      CListFilter* filter = new CListFilter;
      filter->AddParam("p", 0, 10, 1);
      Make(filter, rate);
      filter->calls.clear();
      DMO::MP_ENVELOPE_SEGMENT ramp = TimeSegment(span.start, span.end, from, to, DMO::MP_CURVE_LINEAR);
      ASSERT_EQ(S_OK, Params().AddEnvelope(1, 1, &ramp));
      const int frames = static_cast<int>(rate) * 6 / 5;
      Stream(frames);

      bool rampStarted = false;
      bool rampEnded = false;
      int64_t position = 0;
      for (const CListFilter::Call& call : filter->calls) {
        SCOPED_TRACE(testing::Message() << "piece at " << position << " of " << call.frames);
        const int64_t last = position + call.frames - 1;
        // No piece crosses a change point.
        EXPECT_EQ(AtOrAfter(position, span.start, rate), AtOrAfter(last, span.start, rate));
        EXPECT_EQ(AtOrAfter(position, span.end, rate), AtOrAfter(last, span.end, rate));
        if (AtOrAfter(position, span.end, rate)) {
          if (!rampEnded) {
            // The first piece past the end holds the end value, with no slope.
            ASSERT_EQ(1, call.rows);
            EXPECT_EQ(to, call.values[0][0]);
            rampEnded = true;
          } else {
            EXPECT_EQ(0, call.rows);
          }
        } else if (AtOrAfter(position, span.start, rate)) {
          ASSERT_EQ(2, call.rows);
          const double value = call.values[0][0];
          const double slope = call.values[1][0];
          const double expected = from + (to - from) * (position * 1e7 / rate - span.start) /
                                             static_cast<double>(span.end - span.start);
          EXPECT_NEAR(expected, value, 1e-5);
          EXPECT_GT(slope, 0.0);
          // The last sample of the piece stays below the end value.
          EXPECT_LE(value + slope * (call.frames - 1), to);
          rampStarted = true;
        } else {
          EXPECT_FALSE(rampStarted);
        }
        position += call.frames;
      }
      EXPECT_EQ(frames, position);
      EXPECT_TRUE(rampStarted);
      EXPECT_TRUE(rampEnded);
    }
  }
}

TEST_F(CAutomationTimingTest, AGainRampNeverGoesBeyondItsEndValueAndHoldsItAfterwards) {
  const float twelve = CGain::DecibelsToFactor(12.f);
  // The filter steps its factor by a single-precision multiplier per sample,
  // whose rounding adds up to a few thousandths of a decibel over a second.
  const float limit = CGain::DecibelsToFactor(12.01f);
  for (DWORD rate : kRates) {
    SCOPED_TRACE(testing::Message() << rate << " Hz");
    Make(new StereoGain, rate);
    const REFERENCE_TIME start = Seconds(0.2);
    const REFERENCE_TIME end = Seconds(1.00001);
    DMO::MP_ENVELOPE_SEGMENT ramp = TimeSegment(start, end, 0.f, 12.f, DMO::MP_CURVE_LINEAR);
    ASSERT_EQ(S_OK, Params().AddEnvelope(1, 1, &ramp));
    const std::vector<float> out = Stream(static_cast<int>(rate) * 6 / 5);
    size_t after = 0;
    for (size_t k = 0; k < out.size(); ++k) {
      if (AtOrAfter(static_cast<int64_t>(k), end, rate)) {
        ASSERT_EQ(twelve, out[k]) << k;
        ++after;
      } else {
        ASSERT_LE(out[k], limit) << k;
      }
    }
    EXPECT_GT(after, 0u);
  }
}

}  // namespace
