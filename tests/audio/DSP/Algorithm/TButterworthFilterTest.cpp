/*
 * Checks the coefficients that TButterworthFilter designs by running the filters and looking at
 * their spectrum. AngleOf turns Hz into the angle Design expects, Measure sends an impulse through
 * ProcessSample, and ResponseAt evaluates the recorded output at one frequency. The magnitudes are
 * compared with the closed formula in Expected, with unity for the allpass that shares the poles,
 * and at the cut-off also with the gain curve. Measuring changes the states of a cascade, so each
 * measurement uses a newly built one. The last test examines the coefficients directly, for angles
 * that cannot be designed as given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"
#include "Audio/DSP/Algorithm/TButterworthFilter.h"
#include "audio/Support/FilterMeasurement.h"

namespace {

using AudioTest::ImpulseResponse;
using AudioTest::kPi;
using AudioTest::ResponseAt;
using AudioTest::ToDecibels;
using Vexa::Audio::DSP::Algorithm::CFilterCascadeGainResponse;
using Vexa::Audio::DSP::Algorithm::TButterworthFilter;
using Vexa::Audio::DSP::Algorithm::TFiltersCascade;

const double kRate = 44100.0;
// The slowest decay is order 8 at 100 Hz, about 2 * pi * 100 * sin(pi / 16) = 123 per second. The
// 0.74 s measured here shrink it by a factor near e^-91, so cutting the response off adds no
// visible error.
const int kLongEnough = 1 << 15;  // every design below has died out long before

float AngleOf(double hz) { return static_cast<float>(2.0 * kPi * hz / kRate); }

// Takes the base class, so both the lowpass and its allpass can be measured. The cascade must have
// cleared states, or old signal would mix into the response.
std::vector<double> Measure(TFiltersCascade<double>& cascade) {
  return ImpulseResponse([&](double x) { return cascade.ProcessSample(x); }, kLongEnough);
}

// |H| of the bilinear Butterworth lowpass of order n with cut-off angle wc.
double Expected(double hz, double wc, int n) {
  // The bilinear transform bends frequencies by the tangent of half the angle, so both are bent
  // before they are divided. At the cut-off the ratio is 1 and the result 1 / sqrt(2) for any
  // order.
  const double ratio = std::tan(kPi * hz / kRate) / std::tan(wc / 2.0);
  return 1.0 / std::sqrt(1.0 + std::pow(ratio, 2.0 * n));
}

TEST(TButterworthFilter, MagnitudeAtTheCutOffIsMinusThreeDecibelsForEveryOrder) {
  const double minus3dB = ToDecibels(std::sqrt(0.5));
  for (int order = 1; order <= 8; ++order) {
    for (double cutoff : {100.0, 1000.0, 10000.0}) {
      TButterworthFilter<double> filter(order);
      const float angle = AngleOf(cutoff);
      filter.Design(angle);
      // The frequency the float angle really stands for.
      const double hz = angle * kRate / (2.0 * kPi);
      CFilterCascadeGainResponse curve;
      curve.SetFromCascade(filter, 1.0 / kRate);
      const std::vector<double> h = Measure(filter);
      EXPECT_NEAR(minus3dB, ToDecibels(std::abs(ResponseAt(h, hz, kRate))), 1e-6)
          << "order " << order << " @" << cutoff;
      // The curve takes and returns floats, so its tolerance is wider than that of the measurement
      // in doubles.
      EXPECT_NEAR(minus3dB, ToDecibels(curve.GetValue(static_cast<float>(hz))), 1e-3)
          << "order " << order << " @" << cutoff;
    }
  }
}

TEST(TButterworthFilter, MagnitudeFollowsTheBilinearButterworthCurve) {
  for (int order = 1; order <= 8; ++order) {
    TButterworthFilter<double> filter(order);
    const float angle = AngleOf(1000.0);
    filter.Design(angle);
    const std::vector<double> h = Measure(filter);
    for (double hz : {0.0, 50.0, 500.0, 900.0, 1100.0, 2000.0, 5000.0, 15000.0}) {
      // The float angle given to Design is reused here, so its rounding affects both sides alike.
      const double expected = Expected(hz, angle, order);
      // Order 8 at 15000 Hz expects only about 6e-12, so there the absolute term decides; in the
      // pass band the relative one does.
      EXPECT_NEAR(expected, std::abs(ResponseAt(h, hz, kRate)), 1e-9 + 1e-7 * expected)
          << "order " << order << " @" << hz;
    }
  }
}

TEST(TButterworthFilter, AllpassSharesThePolesAndPassesEveryFrequencyAtUnity) {
  for (int order = 1; order <= 8; ++order) {
    TButterworthFilter<double> lowpass(order);
    TFiltersCascade<double> allpass(order);
    // One call fills both cascades from the same angle. They are built with the same order, so
    // each section has its counterpart.
    lowpass.Design(AngleOf(3000.0), allpass);
    for (int i = 0; i < lowpass.GetCount(); ++i) {
      // Equal feedback coefficients mean equal poles. Exact equality is asked for, as a small
      // difference would already disturb the sum of lowpass and allpass paths.
      EXPECT_EQ(lowpass.GetSection(i).a1, allpass.GetSection(i).a1);
      EXPECT_EQ(lowpass.GetSection(i).a2, allpass.GetSection(i).a2);
    }
    if (lowpass.IsOdd()) {
      EXPECT_EQ(lowpass.GetFirstOrder().a1, allpass.GetFirstOrder().a1);
    }
    const std::vector<double> h = Measure(allpass);
    for (double hz : AudioTest::AudioBand(12))
      EXPECT_NEAR(1.0, std::abs(ResponseAt(h, hz, kRate)), 1e-9) << "order " << order << " @" << hz;
    // Unity at DC, not -1: the bands of a crossover must add up in phase.
    EXPECT_NEAR(1.0, ResponseAt(h, 0.0, kRate).real(), 1e-9) << order;
  }
}

// Denominator 1 - a1 z^-1 - a2 z^-2 has both roots inside the unit circle.
bool IsStable(const TFiltersCascade<double>::SSection& s) {
  // For z^2 - a1 z - a2 both conditions together keep the roots inside. With a1 = 1 and a2 = 0 a
  // root sits at 1, and 1 < 1 is false, so the border counts as unstable.
  return std::fabs(s.a2) < 1.0 && std::fabs(s.a1) < 1.0 - s.a2;
}

// At 0 and at half the sample rate the poles sit on the unit circle; beyond
// either the design turns unstable or divides by zero.
TEST(TButterworthFilter, CutOffsOutsideTheDesignableRangeGiveStableFilters) {
  const float inf = std::numeric_limits<float>::infinity();
  // As a float, 3.14159265f rounds to slightly more than pi, so it already lies outside. The NaN
  // matters because comparisons with it are false, which lets it slip through a simple range
  // check.
  const float angles[] = {0.f, -1.f, -inf, 3.14159265f, 3.5f, 4.27f, 100.f, inf, std::nanf("")};
  for (float angle : angles) {
    // Order 1 has only the first-order stage, 4 and 8 only sections, and 5 both.
    for (int order : {1, 4, 5, 8}) {
      TButterworthFilter<double> lowpass(order);
      TFiltersCascade<double> allpass(order);
      lowpass.Design(angle, allpass);
      // The cast gives both list elements one pointer type; with two different types the list
      // could not be deduced.
      for (const TFiltersCascade<double>* cascade :
           {static_cast<TFiltersCascade<double>*>(&lowpass), &allpass}) {
        for (int i = 0; i < cascade->GetCount(); ++i) {
          const TFiltersCascade<double>::SSection& s = cascade->GetSection(i);
          // Stability depends on a1 and a2 alone, so b0 to b2 need this separate check.
          for (double c : {s.b0, s.b1, s.b2, s.a1, s.a2})
            EXPECT_TRUE(std::isfinite(c)) << angle << ", " << order;
          EXPECT_TRUE(IsStable(s)) << angle << ", order " << order << ", section " << i;
        }
        if (cascade->IsOdd()) {
          const TFiltersCascade<double>::SFirstOrder& f = cascade->GetFirstOrder();
          for (double c : {f.b0, f.b1, f.a1}) EXPECT_TRUE(std::isfinite(c)) << angle << ", " << order;
          EXPECT_LT(std::fabs(f.a1), 1.0) << angle << ", order " << order;
        }
      }
    }
    const float limited = TButterworthFilter<double>::LimitAngle(angle);
    // These comparisons also fail for NaN, so they prove that a NaN angle was replaced by a
    // number.
    EXPECT_GE(limited, TButterworthFilter<double>::kMinAngle) << angle;
    EXPECT_LE(limited, TButterworthFilter<double>::kMaxAngle) << angle;
  }
  // Inside the range the angle is used as given.
  EXPECT_EQ(0.5f, TButterworthFilter<double>::LimitAngle(0.5f));
}

}  // namespace
