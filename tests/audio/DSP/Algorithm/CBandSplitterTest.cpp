/*
 * Tests a band splitter built from crossover stages, by impulse responses and by comparing it
 * sample by sample with a second filter. Splitters with one crossover show that the two bands
 * recombine to a flat magnitude and are in phase; those with two crossovers cover the limits of
 * the band count, copying and Reset. The filters carry state from sample to sample, so compared
 * objects must start alike and receive the same input in the same order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <vector>

#include "Audio/DSP/Algorithm/CBandSplitter.h"
#include "audio/Support/FilterMeasurement.h"

namespace {

using AudioTest::ImpulseResponse;
using AudioTest::kPi;
using AudioTest::ResponseAt;
using Vexa::Audio::DSP::Algorithm::CBandSplitter;
using Vexa::Audio::DSP::Algorithm::CCrossoverStage;

const double kRate = 44100.0;

// Hertz to radians per sample: 11025 Hz, a quarter of the rate, gives pi / 2. The float result is
// slightly rounded, so a test that needs the exact crossover converts it back to hertz.
float AngleOf(double hz) { return static_cast<float>(2.0 * kPi * hz / kRate); }

// A splitter of one crossover of the order at the frequency.
CBandSplitter TwoBands(int order, double hz) {
  CBandSplitter splitter(1, 0, 8);
  splitter.SetBandCount(2);
  splitter.GetStage(0).SetOrder(order);
  splitter.GetStage(0).Design(AngleOf(hz));
  return splitter;
}

TEST(CBandSplitter, LowAndHighBandsSumToAnAllpassOfTheInput) {
  for (int order = 1; order <= 8; ++order) {
    for (double crossover : {100.0, 1000.0, 8000.0}) {
      CBandSplitter splitter = TwoBands(order, crossover);
      double bands[2];
      // The bands are added inside the callback, so one response is measured for both together.
      // Its 16384 samples, about 0.37 s, must outlast the ringing of the lowest crossover, or the
      // cut tail would show in the 1e-9 tolerance.
      const std::vector<double> sum = ImpulseResponse(
          [&](double x) {
            splitter.ProcessSample(x, bands);
            return bands[0] + bands[1];
          },
          1 << 14);
      for (double hz : AudioTest::AudioBand(16))
        EXPECT_NEAR(1.0, std::abs(ResponseAt(sum, hz, kRate)), 1e-9)
            << "order " << order << ", crossover " << crossover << " @" << hz;
    }
  }
}

// With one stage the sum is exactly the stage's allpass applied to the input.
TEST(CBandSplitter, OneStageSumsToTheAllpassFilteredInput) {
  for (int order : {1, 2, 5, 8}) {
    CBandSplitter splitter = TwoBands(order, 700.0);
    CCrossoverStage reference(order);
    reference.Design(AngleOf(700.0));
    AudioTest::CNoise noise;
    double bands[2];
    for (int n = 0; n < 2000; ++n) {
      const double x = noise.Next();
      splitter.ProcessSample(x, bands);
      // The reference sees each noise sample exactly once, as the splitter does; a skipped or
      // repeated call would put their states out of step.
      ASSERT_NEAR(reference.allpass.ProcessSample(x), bands[0] + bands[1], 1e-12) << order << " at " << n;
    }
  }
}

// Linkwitz-Riley: the two bands are in phase, so their magnitudes add up to
// 1 at every frequency. The display curves rely on exactly this.
TEST(CBandSplitter, BandsOfACrossoverAreInPhase) {
  for (int order = 1; order <= 8; ++order) {
    // One splitter for each band, as the first measurement leaves state behind that could disturb
    // the second.
    CBandSplitter low = TwoBands(order, 2000.0);
    CBandSplitter high = TwoBands(order, 2000.0);
    double bands[2];
    const std::vector<double> h0 = ImpulseResponse(
        [&](double x) {
          low.ProcessSample(x, bands);
          return bands[0];
        },
        1 << 14);
    const std::vector<double> h1 = ImpulseResponse(
        [&](double x) {
          high.ProcessSample(x, bands);
          return bands[1];
        },
        1 << 14);
    for (double hz : AudioTest::AudioBand(13)) {
      const double m0 = std::abs(ResponseAt(h0, hz, kRate));
      const double m1 = std::abs(ResponseAt(h1, hz, kRate));
      // Given that the bands sum to magnitude 1, this holds only if their phases agree: two halves
      // a quarter turn apart would add to about 0.707.
      EXPECT_NEAR(1.0, m0 + m1, 1e-9) << "order " << order << " @" << hz;
    }
    // Each band is -6 dB at the crossover.
    EXPECT_NEAR(0.5, std::abs(ResponseAt(h0, AngleOf(2000.0) * kRate / (2 * kPi), kRate)), 1e-9) << order;
  }
}

TEST(CBandSplitter, BandCountIsKeptWithinTheAllocatedStages) {
  struct Case {
    int bands, crossovers, compensations;
  } cases[] = {
      {-5, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 2, 1}, {4, 2, 1}, {INT_MAX, 2, 1}, {INT_MIN, 0, 0},
  };
  // The splitter has two stages, so requests for 4 or INT_MAX bands stop at two crossovers, while
  // requests below 1 act like a single band with none.
  for (const Case& c : cases) {
    CBandSplitter splitter(2, 1, 8);
    splitter.GetStage(0).Design(0.1f);
    splitter.GetStage(1).Design(0.5f);
    splitter.SetBandCount(c.bands);
    EXPECT_EQ(c.crossovers, splitter.GetCrossoverCount()) << c.bands;
    EXPECT_EQ(c.compensations, splitter.GetCompensationCount()) << c.bands;
    // Exactly as many bands as the splitter says: a write beyond is caught.
    std::vector<double> bands(static_cast<size_t>(splitter.GetCrossoverCount() + 1));
    for (int n = 0; n < 16; ++n) splitter.ProcessSample(n == 0 ? 1.0 : 0.0, bands.data());
  }
}

TEST(CBandSplitter, CopyContinuesExactlyLikeTheSource) {
  CBandSplitter source(2, 1, 8);
  source.SetBandCount(3);
  source.GetStage(0).SetOrder(3);
  source.GetStage(1).SetOrder(6);
  source.GetStage(0).Design(AngleOf(300.0));
  source.GetStage(1).Design(AngleOf(3000.0));
  AudioTest::CNoise noise;
  double a[3], b[3];
  // Fills the source's filters with state first, so that a copy of the coefficients alone would
  // give different samples.
  for (int n = 0; n < 500; ++n) source.ProcessSample(noise.Next(), a);

  CBandSplitter copy(source);
  // Built smaller than the source, so the assignment must take over its size as well as its state.
  CBandSplitter assigned(1, 0, 2);
  assigned = source;
  EXPECT_EQ(2, copy.GetCrossoverCount());
  EXPECT_EQ(1, copy.GetCompensationCount());
  for (int n = 0; n < 500; ++n) {
    const double x = noise.Next();
    double c[3];
    source.ProcessSample(x, a);
    copy.ProcessSample(x, b);
    assigned.ProcessSample(x, c);
    for (int k = 0; k < 3; ++k) {
      // Exact equality rather than a tolerance: the same arithmetic on the same state must give
      // the same values.
      ASSERT_EQ(a[k], b[k]) << n << ", band " << k;
      ASSERT_EQ(a[k], c[k]) << n << ", band " << k;
    }
  }
}

TEST(CBandSplitter, ResetClearsEveryStageAndCompensation) {
  CBandSplitter used(2, 1, 8), fresh(2, 1, 8);
  for (CBandSplitter* s : {&used, &fresh}) {
    s->SetBandCount(3);
    s->GetStage(0).Design(AngleOf(200.0));
    s->GetStage(1).Design(AngleOf(5000.0));
    s->GetCompensation(0).CopyCoefficients(s->GetStage(1).allpass);
  }
  double bands[3];
  for (int n = 0; n < 300; ++n) {
    used.ProcessSample(std::sin(0.2 * n), bands);
    // Feeds the compensation directly, so that it holds state for Reset to clear.
    used.GetCompensation(0).ProcessSample(bands[0]);
  }
  used.Reset();
  // Looked at directly, because the band comparison below need not reveal state left in a
  // compensation.
  EXPECT_EQ(0.0, used.GetCompensation(0).GetSection(0).y1);
  double expected[3];
  for (int n = 0; n < 100; ++n) {
    // The comparison yields 1 for the first sample and 0 afterwards, a unit impulse. The outputs
    // match only if Reset cleared the state and kept the band count and the designed coefficients.
    used.ProcessSample(n == 0, bands);
    fresh.ProcessSample(n == 0, expected);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(expected[k], bands[k]) << n << ", band " << k;
  }
}

}  // namespace
