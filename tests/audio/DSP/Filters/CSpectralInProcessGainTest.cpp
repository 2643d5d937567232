/*
 * Exercises a filter of one to three bands, split at crossover frequencies, with a gain and off,
 * mute and solo switches per band. Tests describe a setup in SSettings, send it through Apply as a
 * parameter row, run samples, and call UpdateOutputs before they read the response curves. Filter
 * states and switch fades last from block to block, so measurements of a settled response first
 * let the fades run out on silence. Measured sine gains, impulse responses and noise energy are
 * compared with the curves or with an allpass, and the remaining tests cover clamping, refused
 * rows, decay to zero, copies and skipped samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Audio/DSP/Algorithm/CBandSplitter.h"
#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/Filters/CSpectralInProcessGain.h"
#include "audio/Support/AudioTestSupport.h"
#include "audio/Support/FilterMeasurement.h"

using namespace Vexa::Audio::DSP;
using AudioTest::CFakeVariations;
using AudioTest::ToDecibels;
using Vexa::Audio::DSP::Filters::CGain;
using Vexa::Audio::DSP::Filters::CSpectralInProcessGain;

namespace {

const double kRate = 44100.0;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Also filled by brace lists in the order gain, off, mute, solo, so the member order matters.
struct SBand {
  float gain = 0.f;
  bool off = false, mute = false, solo = false;
};

// The filter's input row, written by role rather than by index.
struct SSettings {
  float bands = 3.f;
  SBand band[3];
  float frequency[2] = {300.f, 3000.f};
  float order[2] = {4.f, 4.f};

  // Index 0 holds the band count. Band k takes indices 6k + 1 to 6k + 4, and crossover k follows
  // with its frequency at 6k + 5 and its order at 6k + 6. Band 1 thus has its gain at 10 and
  // crossover 1 its frequency at 11. The highest index written is 16, so kParamCount must be at
  // least 17.
  std::vector<float> Row() const {
    std::vector<float> v(CSpectralInProcessGain::kParamCount, 0.f);
    v[0] = bands;
    for (int k = 0; k < 3; ++k) {
      v[6 * k + 1] = band[k].off ? 1.f : 0.f;
      v[6 * k + 2] = band[k].mute ? 1.f : 0.f;
      v[6 * k + 3] = band[k].solo ? 1.f : 0.f;
      v[6 * k + 4] = band[k].gain;
    }
    for (int k = 0; k < 2; ++k) {
      v[6 * k + 5] = frequency[k];
      v[6 * (k + 1)] = order[k];
    }
    return v;
  }
  CParamsValues Values() const {
    const std::vector<float> row = Row();
    CParamsValues values(static_cast<int>(row.size()));
    for (size_t i = 0; i < row.size(); ++i) values.SetAt(static_cast<int>(i), row[i]);
    return values;
  }
};

class CSpectralInProcessGainTest : public ::testing::Test {
 protected:
  void SetUp() override { filter.Initialize(kRate, nullptr, true); }

  void Apply(const SSettings& settings, CSpectralInProcessGain* target = nullptr) {
    (target ? *target : filter).SetParams(settings.Values());
  }

  static std::vector<float> Run(IFilter& f, const std::vector<float>& input,
                                const IParamsVariations* variations = nullptr) {
    // An unwritten sample keeps the filler and fails the comparison.
    std::vector<float> output(input.size(), -99.f);
    CAudioStream in(const_cast<float*>(input.data()), 0, static_cast<int>(input.size()), 1);
    CAudioStream out(output.data(), 0, static_cast<int>(output.size()), 1);
    CAudioStreams inputs(&in, 1);
    CAudioStreams outputs(&out, 1);
    f.Process(inputs, outputs, static_cast<int>(input.size()), variations);
    return output;
  }
  std::vector<float> Run(const std::vector<float>& input, const IParamsVariations* variations = nullptr) {
    return Run(filter, input, variations);
  }

  // Drives the fixture's own filter one sample at a time, so the sine leaves its traces in the
  // filter's state and any fade should have ended beforehand.
  double MeasuredGain(double hz) {
    return AudioTest::MeasuredSineGain(
        [&](double x) { return static_cast<double>(filter.ProcessSpectralSample(static_cast<float>(x))); },
        hz, kRate);
  }

  // Curve i at a frequency, read from a clone as the editor does.
  float CurveAt(int curve, double hz) {
    // The clone belongs to the caller and is released after this single read.
    std::unique_ptr<Vexa::Math::IFunction> copy(filter.GetOutputCurves().GetAt(curve).Clone());
    return copy->GetValue(static_cast<float>(hz));
  }

  static std::vector<float> Constant(int n, float value) {
    return std::vector<float>(static_cast<size_t>(n), value);
  }

  CSpectralInProcessGain filter;
};

TEST_F(CSpectralInProcessGainTest, UnityGainsMakeTheWholeFilterAnAllpass) {
  struct Case {
    // One to three bands with odd, even and unequal orders from 1 to 8, so that a mismatch between
    // the two crossovers would show.
    float bands, order0, order1;
  } cases[] = {{1, 4, 4}, {2, 1, 1}, {2, 4, 4}, {3, 4, 4}, {3, 3, 8}, {3, 8, 2}, {3, 1, 1}};
  for (const Case& c : cases) {
    CSpectralInProcessGain f;
    f.Initialize(kRate, nullptr, true);
    SSettings s;
    s.bands = c.bands;
    s.order[0] = c.order0;
    s.order[1] = c.order1;
    Apply(s, &f);
    const std::vector<double> h = AudioTest::ImpulseResponse(
        [&](double x) { return static_cast<double>(f.ProcessSpectralSample(static_cast<float>(x))); },
        1 << 14);
    // The magnitude alone is compared: an allpass may shift phases, but the bands must add up to a
    // gain of 1 at each probed frequency.
    for (double hz : AudioTest::AudioBand(16))
      EXPECT_NEAR(1.0, std::abs(AudioTest::ResponseAt(h, hz, kRate)), 2e-4)
          << c.bands << " bands, orders " << c.order0 << "/" << c.order1 << " @" << hz;
  }
}

// Sine in, RMS out, against the curves the editor shows: the whole response
// and, with one band soloed, that band's curve.
TEST_F(CSpectralInProcessGainTest, MeasuredResponseFollowsTheOutputCurves) {
  SSettings s;
  s.band[0].gain = 6.f;
  s.band[1].gain = -12.f;
  s.band[2].gain = 3.f;
  s.order[0] = 4.f;
  s.order[1] = 3.f;
  const double probes[] = {40.0, 150.0, 300.0, 800.0, 3000.0, 6000.0, 15000.0};
  // The value -1 means no solo and is checked against curve 0, the whole response; soloed band k
  // is checked against curve k + 1.
  for (int solo = -1; solo < 3; ++solo) {
    // Working on a copy keeps the solo of one round out of the next.
    SSettings t = s;
    if (solo >= 0) t.band[solo].solo = true;
    Apply(t);
    Run(Constant(2000, 0.f));  // the switch ramps end
    // The curves are refreshed here, so this has to come after Apply and before CurveAt.
    filter.UpdateOutputs();
    const int curve = solo + 1;
    for (double hz : probes) {
      const double measured = MeasuredGain(hz);
      const float shown = CurveAt(curve, hz);
      // Decibels magnify tiny differences near silence, so deep stopbands are compared as linear
      // factors. At -60 dB the factor is 0.001, already below the tolerance of 0.002.
      if (shown > -40.f) {
        EXPECT_NEAR(shown, ToDecibels(measured), 0.05) << "curve " << curve << " @" << hz;
      } else {
        EXPECT_NEAR(std::pow(10.0, shown / 20.0), measured, 2e-3) << "curve " << curve << " @" << hz;
      }
      if (solo >= 0) {
        EXPECT_NEAR(shown, CurveAt(0, hz), 1e-3) << "only the soloed band shows @" << hz;
      }
    }
  }
}

TEST_F(CSpectralInProcessGainTest, SwitchesDecideWhatEachBandPassesAndShows) {
  enum EShown { G, U, S };  // its gain, unity, silent
  struct Case {
    const char* name;
    float bands;
    bool off[3], mute[3], solo[3];
    EShown shown[3];
  } cases[] = {
      {"none", 3, {}, {}, {}, {G, G, G}},
      {"mid off", 3, {false, true, false}, {}, {}, {G, U, G}},
      {"mid muted", 3, {}, {false, true, false}, {}, {G, S, G}},
      {"high soloed", 3, {}, {}, {false, false, true}, {S, S, G}},
      {"low and high soloed", 3, {}, {}, {true, false, true}, {G, S, G}},
      {"mid soloed and off", 3, {false, true, false}, {}, {false, true, false}, {S, U, S}},
      {"mid soloed and muted", 3, {}, {false, true, false}, {false, true, false}, {S, S, S}},
      // A solo on a band that is not there does not silence the others.
      {"inactive band soloed", 2, {}, {}, {false, false, true}, {G, G, S}},
  };
  const float gains[3] = {6.f, -6.f, 12.f};
  const double inBand[3] = {40.0, 1000.0, 15000.0};
  for (const Case& c : cases) {
    SSettings s;
    s.bands = c.bands;
    // The steepest order keeps the neighbours' leakage small at the probes, which lie well away
    // from the crossovers at 300 and 3000 Hz.
    s.order[0] = s.order[1] = 8.f;
    for (int k = 0; k < 3; ++k) s.band[k] = {gains[k], c.off[k], c.mute[k], c.solo[k]};
    Apply(s);
    // 2000 samples are about 45 ms, longer than the 10 ms fades started by the switches.
    Run(Constant(2000, 0.f));
    filter.UpdateOutputs();
    for (int k = 0; k < 3; ++k) {
      const double linear =
          c.shown[k] == G ? CGain::DecibelsToFactor(gains[k]) : (c.shown[k] == U ? 1.0 : 0.0);
      const float shown = CurveAt(k + 1, inBand[k]);
      if (c.shown[k] == S) {
        // A silent band is drawn at a fixed floor of -200 dB, since the logarithm of 0 has no
        // finite value.
        EXPECT_EQ(-200.f, shown) << c.name << ", band " << k;
      } else {
        EXPECT_NEAR(ToDecibels(linear), shown, 0.1) << c.name << ", band " << k;
      }
      // The band that is not there has no frequencies of its own.
      if (k < static_cast<int>(c.bands)) {
        // The relative part allows for the ripple near a band's gain, the fixed part for leakage
        // into a band whose expected gain is 0.
        EXPECT_NEAR(linear, MeasuredGain(inBand[k]), 0.02 * linear + 2e-3) << c.name << ", band " << k;
      }
    }
  }
}

TEST_F(CSpectralInProcessGainTest, BandCountAndOrdersStayInTheirRanges) {
  struct Case {
    // One value serves as band count and as both orders. It is rounded, then held within 1 to 3
    // for bands and 1 to 8 for orders: 2.5 gives 3 and 3, while 99 gives 3 and 8. NaN falls to the
    // lower limit, as minus infinity does.
    float value;
    int bands, order;
    bool odd;
  } cases[] = {
      {-3.f, 1, 1, true},   {0.f, 1, 1, true},    {0.49f, 1, 1, true}, {1.49f, 1, 1, true},
      {1.6f, 2, 2, false},  {2.5f, 3, 3, true},   {3.4f, 3, 3, true},  {99.f, 3, 8, false},
      {1e30f, 3, 8, false}, {-1e30f, 1, 1, true}, {kNaN, 1, 1, true},  {kInf, 3, 8, false},
      {-kInf, 1, 1, true},
  };
  for (const Case& c : cases) {
    SSettings s;
    s.bands = c.value;
    s.order[0] = s.order[1] = c.value;
    Apply(s);
    EXPECT_EQ(c.bands, filter.GetBandCount()) << c.value;
    const Algorithm::TButterworthFilter<double>& lowpass = filter.GetSplitter().GetStage(0).lowpass1;
    // An order is built from second-order sections plus one first-order section if it is odd:
    // order 3 has one section and is odd, order 8 has four and is not.
    EXPECT_EQ(c.order / 2, lowpass.GetCount()) << c.value;
    EXPECT_EQ(c.odd, lowpass.IsOdd()) << c.value;
    EXPECT_EQ(c.bands - 1, filter.GetSplitter().GetCrossoverCount()) << c.value;
    AudioTest::CNoise noise;
    std::vector<float> input(2048);
    for (float& x : input) x = static_cast<float>(noise.Next());
    // A design from extreme values may look right in its counts and still blow up, so noise is
    // sent through it as well.
    for (float y : Run(input)) ASSERT_TRUE(std::isfinite(y)) << c.value;
  }
}

// Half the sample rate and beyond, zero, negative and non-numbers: the
// crossovers stay designable, so the filter stays an allpass at unity gains.
TEST_F(CSpectralInProcessGainTest, CrossoverFrequenciesOutOfRangeKeepTheOutputAnAllpass) {
  // Half of 44100 is 22050, so the list holds that limit, a value just below it and values beyond
  // it.
  const float frequencies[] = {30000.f, 22050.f, 22049.f, 1e9f, -500.f, 0.f, kNaN, kInf, -kInf};
  for (float hz : frequencies) {
    // Order 5 includes a first-order section and order 8 does not, so both kinds of design meet
    // the extreme frequencies.
    for (float order : {5.f, 8.f}) {
      for (int which = 0; which < 2; ++which) {
        CSpectralInProcessGain f;
        f.Initialize(kRate, nullptr, true);
        SSettings s;
        s.order[0] = s.order[1] = order;
        // One crossover is replaced while the other keeps its default, so the two may also end up
        // in reversed order.
        s.frequency[which] = hz;
        Apply(s, &f);
        AudioTest::CNoise noise;
        std::vector<float> input(1 << 16);
        for (float& x : input) x = static_cast<float>(noise.Next());
        const std::vector<float> output = Run(f, input);
        double in2 = 0.0, out2 = 0.0;
        for (size_t n = 0; n < input.size(); ++n) {
          ASSERT_TRUE(std::isfinite(output[n])) << hz << " Hz, order " << order << " at " << n;
          in2 += double(input[n]) * input[n];
          out2 += double(output[n]) * output[n];
        }
        // An allpass keeps the energy of a signal, so the ratio is close to 1. The small allowance
        // covers the noise still ringing in the filter when the block ends.
        EXPECT_NEAR(1.0, out2 / in2, 0.02) << hz << " Hz on crossover " << which << ", order " << order;
      }
    }
  }
}

// Subnormal numbers can slow arithmetic badly on common processors, so a decaying filter must not
// linger in them. A failed ASSERT here returns from this helper only; the calling test goes on.
void ExpectNoDenormalState(const Algorithm::TFiltersCascade<double>& cascade, int block) {
  for (int i = 0; i < cascade.GetCount(); ++i) {
    const Algorithm::TFiltersCascade<double>::SSection& s = cascade.GetSection(i);
    for (double v : {s.x1, s.x2, s.y1, s.y2})
      ASSERT_NE(FP_SUBNORMAL, std::fpclassify(v)) << "block " << block;
  }
  ASSERT_NE(FP_SUBNORMAL, std::fpclassify(cascade.GetFirstOrder().y1)) << "block " << block;
}

// Visits each stage's two lowpasses and its allpass, then the compensation filter outside the
// stages.
void ExpectNoDenormalState(const Algorithm::CBandSplitter& splitter, int block) {
  for (int j = 0; j < splitter.GetStageCount(); ++j) {
    const Algorithm::CCrossoverStage& stage = splitter.GetStage(j);
    ExpectNoDenormalState(stage.lowpass1, block);
    ExpectNoDenormalState(stage.lowpass2, block);
    ExpectNoDenormalState(stage.allpass, block);
  }
  ExpectNoDenormalState(splitter.GetCompensation(0), block);
}

TEST_F(CSpectralInProcessGainTest, SilenceAfterALoudSignalStaysFiniteAndEndsInExactZeros) {
  SSettings s;
  s.band[0].gain = 6.f;
  s.band[2].gain = -6.f;
  s.frequency[0] = 200.f;
  s.frequency[1] = 2000.f;
  s.order[0] = 8.f;
  s.order[1] = 7.f;
  Apply(s);
  AudioTest::CNoise noise;
  std::vector<float> loud(512);
  for (int block = 0; block < 100; ++block) {
    // The large amplitude gives the decay a long way to fall, through the range where subnormal
    // values would appear.
    for (float& x : loud) x = static_cast<float>(1000.0 * noise.Next());
    for (float y : Run(loud)) ASSERT_TRUE(std::isfinite(y));
  }
  const std::vector<float> silence = Constant(1024, 0.f);
  float peak = 0.f;
  int lastNonZeroBlock = -1;
  const int blocks = 320;
  for (int block = 0; block < blocks; ++block) {
    for (float y : Run(silence)) {
      ASSERT_TRUE(std::isfinite(y)) << block;
      ASSERT_NE(FP_SUBNORMAL, std::fpclassify(y)) << block;
      if (y != 0.f) lastNonZeroBlock = block;
      // Block 0 is left out of the peak because it begins with the direct remainder of the loud
      // signal.
      if (block > 0) peak = std::max(peak, std::fabs(y));
    }
    ExpectNoDenormalState(filter.GetSplitter(), block);
  }
  EXPECT_LT(peak, 1000.f);  // the ringing only dies away
  // The output must be exactly zero from block 80 on, which is 81920 samples or about 1.9 seconds
  // after the signal ends.
  EXPECT_LT(lastNonZeroBlock, blocks / 4) << "the output ends in exact zeros";
  const Algorithm::CBandSplitter& splitter = filter.GetSplitter();
  for (int j = 0; j < 2; ++j) {
    // Zero output alone could hide small values still circulating inside, so the stored outputs of
    // these sections must be exactly 0 too.
    for (int i = 0; i < splitter.GetStage(j).lowpass2.GetCount(); ++i)
      EXPECT_EQ(0.0, splitter.GetStage(j).lowpass2.GetSection(i).y1) << j << ", " << i;
  }
  EXPECT_EQ(0.0, splitter.GetCompensation(0).GetSection(0).y1);
}

TEST_F(CSpectralInProcessGainTest, MuteFadesOutOverTenMillisecondsAndBack) {
  SSettings s;
  s.bands = 1.f;
  Apply(s);
  const float step = filter.GetRampStep();
  // The step is about 1/441 per sample: a fade from 1 to 0 spans 10 ms, or 441 samples at 44100
  // Hz.
  EXPECT_EQ(static_cast<float>(1.0 / (0.010000000474974513 * kRate)), step);
  ASSERT_EQ(Constant(100, 1.f), Run(Constant(100, 1.f)));

  s.band[0].mute = true;
  Apply(s);
  const std::vector<float> out = Run(Constant(600, 1.f));
  int audible = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    if (out[k] != 0.f) ++audible;
    // Sample k has seen k steps, so the first sample after the switch is still at full level and
    // sample 100 is near 1 - 100/441 = 0.77.
    EXPECT_NEAR(std::max(0.0, 1.0 - k * double(step)), out[k], 1e-5) << k;
  }
  // Samples 0 to 440 are above zero, which makes 441. Accumulated rounding may leave a tiny
  // remainder in one more.
  EXPECT_GE(audible, 441);
  EXPECT_LE(audible, 442);

  s.band[0].mute = false;
  Apply(s);
  const std::vector<float> back = Run(Constant(600, 1.f));
  // The fade back also steps after each sample: it starts at 0, and sample 100 is near 0.227.
  EXPECT_EQ(0.f, back[0]);
  EXPECT_NEAR(100 * step, back[100], 1e-5);
  // From a few samples past 441 the level must be exactly 1, so the ramp has to end on its target
  // and not merely near it.
  for (size_t k = 450; k < back.size(); ++k) EXPECT_EQ(1.f, back[k]) << k;
}

TEST_F(CSpectralInProcessGainTest, RampStepIsTenMillisecondsAtEveryRate) {
  for (double rate : {0.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0}) {
    CSpectralInProcessGain f;
    f.Initialize(rate, nullptr, true);
    // A rate of 0 gives a step of 0 instead of a division by zero. At 48000 Hz the step is about
    // 1/480.
    const float expected = rate > 0.0 ? static_cast<float>(1.0 / (0.010000000474974513 * rate)) : 0.f;
    EXPECT_EQ(expected, f.GetRampStep()) << rate;
  }
}

TEST_F(CSpectralInProcessGainTest, GainOffFadesTheBandToUnity) {
  SSettings s;
  s.bands = 1.f;
  s.band[0].gain = 12.f;
  Apply(s);
  const float factor = CGain::DecibelsToFactor(12.f);
  // A gain given by SetParams applies in full from the first sample; the fade below belongs to the
  // off switch.
  EXPECT_EQ(Constant(10, factor), Run(Constant(10, 1.f)));
  s.band[0].off = true;
  Apply(s);
  const std::vector<float> out = Run(Constant(600, 1.f));
  EXPECT_NEAR(factor, out[0], 1e-5);
  // Halfway through, the output mixes gain and unity: with a factor of 3.981 and 220 of 441 steps
  // done, 1 + 2.981 * 0.501 is about 2.494.
  EXPECT_NEAR(1.0 + (factor - 1.0) * (1.0 - 220 * double(filter.GetRampStep())), out[220], 1e-4);
  for (size_t k = 445; k < out.size(); ++k) EXPECT_EQ(1.f, out[k]) << k;
}

TEST_F(CSpectralInProcessGainTest, VariationRowsMoveGainsAndCrossoversWithinTheBlock) {
  SSettings s;
  s.bands = 1.f;
  std::vector<float> slope(CSpectralInProcessGain::kParamCount, 0.f);
  // Index 4 is the gain of band 0. Row 1 holds changes per sample, so its zeros leave the other
  // parameters still.
  slope[4] = 0.01f;  // dB per sample
  const CFakeVariations twoRows(2, {s.Row(), slope});
  const std::vector<float> out = Run(Constant(1000, 1.f), &twoRows);
  for (int k : {0, 1, 10, 500, 999}) EXPECT_NEAR(std::pow(10.0, 0.01 * k / 20.0), out[k], 2e-3 * out[k]) << k;
  // The gain left for the next block is that of sample 1000: 10 dB, or 10^0.5, about 3.162.
  EXPECT_NEAR(std::pow(10.0, 0.5), filter.GetBandGain(0), 2e-3 * 3.2);

  // A second-order row bends the slope first: gain k = 0.001 k (k + 1) / 2 dB.
  std::vector<float> curvature(CSpectralInProcessGain::kParamCount, 0.f);
  // Sample 1 is at 0.001 dB, sample 2 at 0.001 + 0.002 = 0.003 dB, and sample 299 has reached
  // 44.85 dB.
  curvature[4] = 0.001f;
  const CFakeVariations threeRows(
      3, {s.Row(), std::vector<float>(CSpectralInProcessGain::kParamCount, 0.f), curvature});
  const std::vector<float> bent = Run(Constant(300, 1.f), &threeRows);
  for (int k : {0, 1, 2, 100, 299})
    EXPECT_NEAR(std::pow(10.0, 0.001 * k * (k + 1) / 2.0 / 20.0), bent[k], 2e-3 * bent[k]) << k;

  // The crossover follows its row per sample and is redesigned every sample.
  SSettings three;
  std::vector<float> sweep(CSpectralInProcessGain::kParamCount, 0.f);
  sweep[5] = 2.f;  // Hz per sample
  const CFakeVariations moving(2, {three.Row(), sweep});
  // The input is silent because the crossover alone is of interest: 100 samples at 2 Hz each move
  // it from 300 to 500 Hz.
  Run(Constant(100, 0.f), &moving);
  const float angle = filter.GetCrossoverAngle(0);
  EXPECT_NEAR((300.0 + 200.0) * 2.0 * AudioTest::kPi / kRate, angle, 1e-5);
  // A stage of the same order, designed directly from the final angle, must have identical
  // coefficients. If the filter redesigned less often than it moved the crossover, its
  // coefficients would belong to an earlier angle.
  Algorithm::CCrossoverStage reference(4);
  reference.Design(angle);
  const Algorithm::CCrossoverStage& stage = filter.GetSplitter().GetStage(0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(reference.lowpass1.GetSection(i).a1, stage.lowpass1.GetSection(i).a1) << i;
    EXPECT_EQ(reference.allpass.GetSection(i).b0, stage.allpass.GetSection(i).b0) << i;
  }
}

TEST_F(CSpectralInProcessGainTest, RowsOfTheWrongSizeAreIgnored) {
  SSettings s;
  s.bands = 1.f;
  s.band[0].gain = 6.f;
  Apply(s);
  std::vector<float> shortRow = s.Row();
  shortRow.pop_back();
  // If the short row were accepted, the band count would change to 3 and give it away; so would
  // the three-value SetParams below.
  shortRow[0] = 3.f;
  filter.SetParams(AudioTest::Values({3.f, 0.f, 0.f}));
  // Row 1 has the right size here, yet it is not applied either once row 0 is refused: its gain
  // slope of 1 dB per sample would bend the constant output.
  const CFakeVariations rows(2, {shortRow, std::vector<float>(CSpectralInProcessGain::kParamCount, 1.f)});
  const std::vector<float> out = Run(Constant(50, 1.f), &rows);
  EXPECT_EQ(1, filter.GetBandCount());
  EXPECT_EQ(Constant(50, CGain::DecibelsToFactor(6.f)), out);
  // A fitting row 0 with a misfitting row 1: no ramp.
  const CFakeVariations mixed(2, {s.Row(), shortRow});
  EXPECT_EQ(Constant(50, CGain::DecibelsToFactor(6.f)), Run(Constant(50, 1.f), &mixed));
}

TEST_F(CSpectralInProcessGainTest, ParametersWaitForInitialize) {
  CSpectralInProcessGain fresh;
  SSettings s;
  s.band[0].gain = 12.f;
  Apply(s, &fresh);
  EXPECT_EQ(1, fresh.GetBandCount());
  const std::vector<float> input = {0.5f, -1.f, 0.25f, 0.f, 1e-3f};
  // Before Initialize the filter passes samples unchanged and reports one band despite the three
  // requested.
  EXPECT_EQ(input, Run(fresh, input));
  fresh.Initialize(kRate, nullptr, true);
  // The band count becomes 3 without a second SetParams.
  EXPECT_EQ(3, fresh.GetBandCount());
}

TEST_F(CSpectralInProcessGainTest, CopyContinuesExactlyLikeTheOriginal) {
  SSettings s;
  s.band[0].gain = 4.f;
  s.order[1] = 5.f;
  Apply(s);
  AudioTest::CNoise noise;
  std::vector<float> input(700);
  for (float& x : input) x = static_cast<float>(noise.Next());
  Run(input);
  s.band[1].mute = true;  // the copy is taken in the middle of a fade
  Apply(s);
  // After 100 of about 441 fade samples, the copy has to take over the fade position as well as
  // the ringing filter states.
  Run(std::vector<float>(input.begin(), input.begin() + 100));
  std::unique_ptr<IFilter> copy(filter.Clone());
  for (float& x : input) x = static_cast<float>(noise.Next());
  // Both receive the same new noise, and exact equality leaves no room for a state that was reset
  // or shared.
  EXPECT_EQ(Run(input), Run(*copy, input));
  filter.UpdateOutputs();
  copy->UpdateOutputs();
  for (int curve = 0; curve < 4; ++curve) {
    for (float hz : {50.f, 1000.f, 10000.f})
      EXPECT_EQ(filter.GetOutputCurves().GetAt(curve).GetValue(hz),
                copy->GetOutputCurves().GetAt(curve).GetValue(hz))
          << curve << " @" << hz;
  }
}

TEST_F(CSpectralInProcessGainTest, SkippedSamplesClearTheBandStates) {
  SSettings s;
  Apply(s);
  CSpectralInProcessGain fresh;
  fresh.Initialize(kRate, nullptr, true);
  Apply(s, &fresh);
  AudioTest::CNoise noise;
  std::vector<float> input(500);
  for (float& x : input) x = static_cast<float>(noise.Next());
  Run(input);
  filter.SkipSamples(0);  // nothing skipped: the ringing goes on
  // The unused filter answers silence with zeros while the used one still rings. Silence leaves
  // the first one's states at zero, so it remains a valid reference below.
  EXPECT_NE(Run(fresh, Constant(50, 0.f)), Run(Constant(50, 0.f)));
  // Any ringing left would add to the next block and break its exact match with the fresh filter.
  filter.SkipSamples(64);
  EXPECT_EQ(Run(fresh, input), Run(input));
}

TEST_F(CSpectralInProcessGainTest, CurveClonesOutliveTheFilterAndUpdatesFlagEveryCurve) {
  SSettings s;
  s.band[1].gain = -9.f;
  std::unique_ptr<CSpectralInProcessGain> owner(new CSpectralInProcessGain());
  owner->Initialize(kRate, nullptr, true);
  Apply(s, owner.get());
  Vexa::Containers::TIVector<Vexa::Core::IDirty>& flags = owner->GetOutputCurvesDirtyFlags();
  ASSERT_EQ(4, flags.GetCount());
  // With the flags lowered here, those found raised below must come from UpdateOutputs, which
  // marks all four curves.
  for (int i = 0; i < 4; ++i) flags.GetAt(i)->ClearDirty();
  owner->UpdateOutputs();
  std::vector<std::unique_ptr<Vexa::Math::IFunction>> clones;
  std::vector<float> values;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(flags.GetAt(i)->IsDirty()) << i;
    clones.emplace_back(owner->GetOutputCurves().GetAt(i).Clone());
    values.push_back(owner->GetOutputCurves().GetAt(i).GetValue(1000.f));
  }
  // 1000 Hz lies between the crossovers at 300 and 3000 Hz, so the whole response is close to the
  // middle band's -9 dB.
  EXPECT_NEAR(-9.f, values[0], 0.2);
  // The clones must carry their own data from here on. The flags reference dies with the filter
  // and may not be used any more.
  owner.reset();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(values[static_cast<size_t>(i)], clones[static_cast<size_t>(i)]->GetValue(1000.f));
}

TEST_F(CSpectralInProcessGainTest, ProductAndPortsAreTheSpectralGains) {
  const Vexa::DataModel::Objects::IConstProductInfo& info = filter.GetProductInfo();
  EXPECT_STREQ("Spectral Gain", info.GetName());
  EXPECT_STREQ("1.0", info.GetVersion());
  EXPECT_STREQ("Ondrel", info.GetComment());
  EXPECT_EQ(1, filter.GetProcessInfo().GetInputsInfo().GetCount());
  EXPECT_EQ(1, filter.GetProcessInfo().GetOutputsInfo().GetCount());
  EXPECT_EQ(CSpectralInProcessGain::kParamCount, filter.GetParamsInfo().GetCount());
  // One curve for the whole response and one for each of the three bands, each with its own
  // description.
  EXPECT_EQ(4, filter.GetOutputCurves().GetCount());
  EXPECT_EQ(4, filter.GetOutputCurvesInfo().GetCount());
}

}  // namespace
