/*
 * Runs small blocks through a gain filter and compares the samples with factors computed from
 * decibels, by exact float equality where one multiplication is expected and by a relative
 * tolerance where a ramp accumulates rounding. A gain reaches the filter through SetParams or
 * through variation rows passed to Process: row 0 is the value at the block start, row 1 its
 * change per sample and row 2 the change of that change. The filter keeps its factors between
 * blocks, so a test that needs a known start calls Initialize or SetParams again. Further tests
 * cover refused input, strided streams, the 16-bit path, the output curves, the descriptions and
 * cloning.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CParamsVariations.h"
#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/PCM16Routines.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;
using AudioTest::CFakeVariations;
using AudioTest::Values;
using Vexa::Audio::DSP::Filters::CGain;

namespace {

// Both signs, a magnitude above full scale, a tiny value and zero; the value above 1 would expose
// clipping in the float path.
const float kSamples[] = {1.f, -0.5f, 0.3f, -1.75f, 1e-3f, 0.f};
const int kSampleCount = sizeof(kSamples) / sizeof(kSamples[0]);

// A mono gain initialised as the plug-in core does it, with helpers that run
// one block of contiguous samples through it.
class CGainTest : public ::testing::Test {
 protected:
  // Needed before any test sets a gain: an uninitialised filter ignores SetParams and passes
  // samples at unity.
  void SetUp() override { gain.Initialize(44100.0, nullptr, true); }

  std::vector<float> Run(std::vector<float> input, const IParamsVariations* variations = nullptr) {
    // The filler differs from the results the tests expect, so a sample the filter failed to write
    // shows up as a mismatch.
    std::vector<float> output(input.size(), -99.f);
    Run(gain, input, output, variations);
    return output;
  }

  static void Run(IFilter& filter, const std::vector<float>& input, std::vector<float>& output,
                  const IParamsVariations* variations) {
    // The stream takes a mutable pointer, hence the cast. The other arguments are the first index,
    // the buffer length and the stride.
    CAudioStream in(const_cast<float*>(input.data()), 0, static_cast<int>(input.size()), 1);
    CAudioStream out(output.data(), 0, static_cast<int>(output.size()), 1);
    CAudioStreams inputs(&in, 1);
    CAudioStreams outputs(&out, 1);
    // The block length comes from the input, so output must be at least as long. Both may be the
    // same vector, which processes in place.
    filter.Process(inputs, outputs, static_cast<int>(input.size()), variations);
  }

  static std::vector<float> Ones(int n) { return std::vector<float>(static_cast<size_t>(n), 1.f); }

  CGain gain;
};

// Expected factors as the nearest floats of 10^p for p = float(dB * 0.05f):
// for 6, 12, 24, -48 and +-59.9 dB they differ from the float nearest
// 10^(dB / 20), so a product taken in double precision fails here.
struct SDecibels {
  float decibels;
  float factor;
};
const SDecibels kDecibels[] = {
    {0.f, 0x1p+0f},         {-60.f, 0x1.0624dep-10f}, {6.f, 0x1.fec984p+0f},     {-6.f, 0x1.009b9cp-1f},
    {12.f, 0x1.fd93c4p+1f}, {24.f, 0x1.fb2a76p+3f},   {-48.f, 0x1.04e74ap-8f},   {20.f, 10.f},
    {60.f, 1000.f},         {59.9f, 0x1.ee46d6p+9f},  {-59.9f, 0x1.092deep-10f},
};

TEST_F(CGainTest, EverySampleIsMultipliedByTenToTheDecibelsTimesPointZeroFive) {
  for (const SDecibels& test : kDecibels) {
    EXPECT_EQ(test.factor, CGain::DecibelsToFactor(test.decibels)) << test.decibels;
    gain.SetParams(Values({test.decibels}));
    const std::vector<float> bySetParams = Run(std::vector<float>(kSamples, kSamples + kSampleCount));
    const CFakeVariations row0(1, {{test.decibels}});
    // Going back to 0 dB first means that the factor seen in the next run can come only from row 0
    // and not from the earlier SetParams.
    gain.SetParams(Values({0.f}));
    const std::vector<float> byRow0 = Run(std::vector<float>(kSamples, kSamples + kSampleCount), &row0);
    for (int k = 0; k < kSampleCount; ++k) {
      // Exact equality holds the filter to one float multiplication per sample with the tabled
      // factor.
      EXPECT_EQ(kSamples[k] * test.factor, bySetParams[static_cast<size_t>(k)])
          << test.decibels << " dB, " << k;
      EXPECT_EQ(kSamples[k] * test.factor, byRow0[static_cast<size_t>(k)]) << test.decibels << " dB, " << k;
    }
  }
  // 6 dB gives the exponent 6 * 0.05 = 0.3, and 10^0.3 is about 1.9953.
  EXPECT_NEAR(1.9953, CGain::DecibelsToFactor(6.f), 1e-4);
  EXPECT_EQ(0.001f, CGain::DecibelsToFactor(-60.f));
}

TEST_F(CGainTest, ZeroDecibelsPassesSamplesUnchanged) {
  // 3.4e38 lies close to the largest float and 1e-45 is a subnormal, so even a slight deviation of
  // the factor from 1 or a flush to zero would change one of them.
  const std::vector<float> input = {1.f, -0.123456789f, 3.4e38f, 1e-45f, -0.f};
  const std::vector<float> output = Run(input);
  for (size_t k = 0; k < input.size(); ++k) EXPECT_EQ(input[k], output[k]) << k;
}

TEST_F(CGainTest, ParametersWaitForInitialize) {
  CGain fresh;
  fresh.SetParams(Values({-60.f}));
  std::vector<float> output(3);
  // The -60 dB set before Initialize has no effect on this block. The same call after Initialize
  // gives 0.001.
  Run(fresh, Ones(3), output, nullptr);
  EXPECT_EQ(Ones(3), output);
  fresh.Initialize(48000.0, nullptr, false);
  fresh.SetParams(Values({-60.f}));
  Run(fresh, Ones(3), output, nullptr);
  EXPECT_EQ(std::vector<float>(3, 0.001f), output);
}

TEST_F(CGainTest, TwoRowsRampInDecibelsAndTheNextBlockContinues) {
  // Row 0 starts the block at 0 dB and row 1 adds 0.1 dB per sample, which is 0.1 * 0.05 = 0.005
  // in the exponent of ten.
  const CFakeVariations ramp(2, {{0.f}, {0.1f}});
  const std::vector<float> output = Run(Ones(64), &ramp);
  for (int k = 0; k < 64; ++k) {
    const double expected = std::pow(10.0, 0.005 * k);
    // The tolerance is relative because the ramp is a running product, whose rounding error grows
    // with the sample index.
    EXPECT_NEAR(expected, output[static_cast<size_t>(k)], 1e-5 * expected) << k;
  }
  EXPECT_EQ(1.f, output[0]);
  EXPECT_EQ(CGain::DecibelsToFactor(0.1f), output[1]);

  // After 64 samples the stored factor is the one sample 64 would have had: 6.4 dB, or 10^0.32.
  const float carried = gain.GetGainFactor(0);
  EXPECT_NEAR(std::pow(10.0, 0.005 * 64), carried, 1e-5 * std::pow(10.0, 0.32));
  // Exact equality shows how the ramp advances: the factor is multiplied by the slope's factor
  // once per sample, also after the last one.
  EXPECT_EQ(output[63] * CGain::DecibelsToFactor(0.1f), carried);
  // A block without variations holds the carried factor; it neither continues the slope nor falls
  // back to an earlier parameter.
  EXPECT_EQ(std::vector<float>(8, carried), Run(Ones(8)));
}

TEST_F(CGainTest, ThreeRowsBendTheRampSlopeFirst) {
  // Row 2 adds 0.01 dB to the slope at each sample, so sample 1 sits at 0.11 dB and sample 2 at
  // 0.11 + 0.12 = 0.23 dB.
  const CFakeVariations bend(3, {{0.f}, {0.1f}, {0.01f}});
  const std::vector<float> output = Run(Ones(32), &bend);
  for (int k = 0; k < 32; ++k) {
    // The slope grows before it is applied: sample k sits at
    // 0.1 k + 0.01 k (k + 1) / 2 dB.
    const double decibels = 0.1 * k + 0.01 * k * (k + 1) / 2.0;
    const double expected = std::pow(10.0, decibels / 20.0);
    EXPECT_NEAR(expected, output[static_cast<size_t>(k)], 2e-4 * expected) << k;
  }
}

TEST_F(CGainTest, OnlyTheFirstThreeRowsCount) {
  const CFakeVariations three(3, {{-6.f}, {0.2f}, {0.02f}});
  // Rows 3 and 4 carry 40 dB, large enough to change the output visibly if either entered the
  // ramp.
  const CFakeVariations five(5, {{-6.f}, {0.2f}, {0.02f}, {40.f}, {40.f}});
  const std::vector<float> expected = Run(Ones(16), &three);
  // The first run leaves its ramped factors in the filter, so both runs have to start from the
  // initial state to be comparable.
  gain.Initialize(44100.0, nullptr, true);
  EXPECT_EQ(expected, Run(Ones(16), &five));
}

TEST_F(CGainTest, RowsOfTheWrongSizeKeepTheirFactors) {
  struct Case {
    const char* name;
    CFakeVariations variations;
    float factor;  // applied to every sample of the block
  };
  // The 6 dB set before each run is what remains when row 0 cannot be used. In the case with a bad
  // row 1, row 0 still fits and sets 0 dB, so the block is flat at 1. A count of zero or less
  // keeps the existing row from being read.
  const float sixDecibels = CGain::DecibelsToFactor(6.f);
  const Case cases[] = {
      {"row 0 of two values", CFakeVariations(1, {{-60.f, 5.f}}), sixDecibels},
      {"empty row 0", CFakeVariations(1, {{}}), sixDecibels},
      {"row 1 of two values", CFakeVariations(2, {{0.f}, {1.f, 1.f}}), 1.f},
      {"missing rows", CFakeVariations(3, {}), sixDecibels},
      {"count 0", CFakeVariations(0, {{-60.f}}), sixDecibels},
      {"negative count", CFakeVariations(-1, {{-60.f}}), sixDecibels},
  };
  for (const Case& test : cases) {
    // A fresh start per case keeps a factor accepted by one case from being taken for the result
    // of the next.
    gain.Initialize(44100.0, nullptr, true);
    gain.SetParams(Values({6.f}));
    EXPECT_EQ(std::vector<float>(4, test.factor), Run(Ones(4), &test.variations)) << test.name;
  }
}

// Values from a host that would leave the factor NaN or infinite are refused,
// whether they come as parameters or as variations.
TEST_F(CGainTest, NonFiniteDecibelsAreRefused) {
  // 1e4 dB is finite, but its factor is 10^500, far beyond the largest float. The check therefore
  // has to look at the resulting factor and not just at the decibels.
  const float refused[] = {NAN, INFINITY, 1e4f, FLT_MAX};
  const float sixDecibels = CGain::DecibelsToFactor(6.f);
  for (float decibels : refused) {
    // Setting 6 dB first makes a refusal visible: the earlier factor must survive the second call.
    gain.SetParams(Values({6.f}));
    gain.SetParams(Values({decibels}));
    EXPECT_EQ(std::vector<float>(4, sixDecibels), Run(Ones(4))) << decibels;
    const CFakeVariations row0(1, {{decibels}});
    EXPECT_EQ(std::vector<float>(4, sixDecibels), Run(Ones(4), &row0)) << decibels;
    // Here row 0 is valid and only the slope is refused, so the block stays flat at 6 dB and no
    // ramp starts.
    const CFakeVariations slope(2, {{6.f}, {decibels}});
    EXPECT_EQ(std::vector<float>(4, sixDecibels), Run(Ones(4), &slope)) << decibels;
  }
  // Minus infinity is a finite factor: silence.
  gain.SetParams(Values({-INFINITY}));
  // Ten to the power of minus infinity is 0, so this value is accepted.
  EXPECT_EQ(std::vector<float>(2, 0.f), Run(Ones(2)));
}

TEST_F(CGainTest, ARampBeyondTheFloatRangeDoesNotStick) {
  // The factor starts at 1000 and grows a thousandfold per sample, so sample 12 would need 10^39,
  // above the float limit of about 3.4e38. The 64 samples run well past that point.
  const CFakeVariations runaway(2, {{60.f}, {60.f}});
  Run(Ones(64), &runaway);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(gain.GetGainFactor(i))) << i;
  // With an infinite factor even these tiny samples would come out infinite.
  for (float sample : Run(std::vector<float>(4, 1e-30f))) EXPECT_TRUE(std::isfinite(sample));
  // A plain SetParams has to bring back exact unity, with nothing left of the runaway ramp.
  gain.SetParams(Values({0.f}));
  EXPECT_EQ(Ones(4), Run(Ones(4)));
}

TEST_F(CGainTest, NonFiniteSamplesDoNotPoisonLaterBlocks) {
  const CFakeVariations ramp(2, {{-6.f}, {0.01f}});
  const std::vector<float> poisoned = {NAN, INFINITY, -INFINITY, 1.f};
  // One block with a ramp and one at a constant gain, so that neither way through the filter may
  // let a sample reach the stored factors.
  Run(poisoned, &ramp);
  Run(poisoned);
  const float factor = gain.GetGainFactor(0);
  ASSERT_TRUE(std::isfinite(factor));
  const std::vector<float> after = Run({0.5f, -0.25f});
  // Exact products show that the later samples depend on the factor alone and not on the NaN or
  // infinities before them.
  EXPECT_EQ(0.5f * factor, after[0]);
  EXPECT_EQ(-0.25f * factor, after[1]);
}

TEST_F(CGainTest, StrideTwoTouchesOnlyItsChannel) {
  // Interleaved stereo, processed in place on the right channel.
  float buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Starting at index 1 with stride 2, the stream covers indices 1, 3, 5 and 7: four frames out of
  // eight floats.
  CAudioStream right(buffer, 1, 8, 2);
  CAudioStreams inputs(&right, 1);
  gain.SetParams(Values({20.f}));
  // The same stream vector serves as input and output. 20 dB is a factor of exactly 10, so 2
  // becomes 20 while its left neighbour stays 1.
  gain.Process(inputs, inputs, 4, nullptr);
  const float inPlace[8] = {1, 20, 3, 40, 5, 60, 7, 80};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(inPlace[i], buffer[i]) << i;

  // Into another interleaved buffer: the left samples there stay as they were.
  float target[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // The left samples 1, 3, 5 and 7 were not touched by the first pass, so their tenfold values
  // land at the odd indices of target.
  CAudioStream left(buffer, 0, 8, 2);
  CAudioStream targetRight(target, 1, 8, 2);
  CAudioStreams from(&left, 1);
  CAudioStreams to(&targetRight, 1);
  gain.Process(from, to, 4, nullptr);
  const float copied[8] = {-1, 10, -1, 30, -1, 50, -1, 70};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(copied[i], target[i]) << i;
}

TEST_F(CGainTest, EmptyStreamVectorsWriteNothing) {
  float buffer[2] = {3, 4};
  CAudioStream stream(buffer, 0, 2, 1);
  CAudioStreams one(&stream, 1);
  CAudioStreams none(nullptr, 0);
  gain.SetParams(Values({20.f}));
  // Each side is empty once. Had the frame count of 2 been followed regardless, the buffer would
  // hold 30 and 40, or the missing stream would have been accessed.
  gain.Process(none, one, 2, nullptr);
  gain.Process(one, none, 2, nullptr);
  EXPECT_EQ(3.f, buffer[0]);
  EXPECT_EQ(4.f, buffer[1]);
}

// Mono 16-bit PCM through the pass and through Process between the
// conversions: the same bytes and the same factors after, for constant gains
// and refused rows alike; ramps and other channel counts are declined.
TEST_F(CGainTest, MonoSixteenBitPassGivesTheBytesOfProcessBetweenTheConversions) {
  // Room for 65543 samples. The step of 7 below is odd, so the first 65536 samples wrap through
  // each 16-bit value exactly once; the seven further ones make the count no multiple of 2, 4 or
  // 8, which also exercises the tail of a loop working in such groups.
  std::vector<uint8_t> pcm(2 * 65536 + 2 * 7);
  for (size_t i = 0; i < pcm.size() / 2; ++i) {
    const int16_t sample = static_cast<int16_t>(i * 7 - 32768);
    // Copying bytes avoids reading or writing an int16_t through a byte pointer, which would break
    // the aliasing rules.
    std::memcpy(pcm.data() + 2 * i, &sample, sizeof sample);
  }
  const int frames = static_cast<int>(pcm.size() / 2);
  const CFakeVariations none(0, {});
  const CFakeVariations cut(1, {{-6.0206f}});
  const CFakeVariations boost(1, {{12.f}});
  const CFakeVariations clipping(1, {{60.f}});
  const CFakeVariations refused(1, {{NAN}});
  const CFakeVariations silencing(1, {{-INFINITY}});
  const IParamsVariations* cases[] = {nullptr, &none, &cut, &boost, &clipping, &refused, &silencing};
  for (const IParamsVariations* variations : cases) {
    SCOPED_TRACE(variations ? variations->GetCount() : -1);
    // The reference filter is new for each case while gain lives on from case to case, so both are
    // set to -3 dB to start with equal factors.
    CGain road;
    road.Initialize(44100.0, nullptr, true);
    road.SetParams(Values({-3.f}));
    gain.SetParams(Values({-3.f}));
    std::vector<float> floats(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      int16_t sample;
      std::memcpy(&sample, pcm.data() + 2 * i, sizeof sample);
      floats[static_cast<size_t>(i)] = PCM16ToFloat(sample);
    }
    Run(road, floats, floats, variations);
    // The 0x33 filler exposes bytes the pass leaves unwritten, and shows further down that a
    // declined call writes nothing.
    std::vector<uint8_t> out(pcm.size(), 0x33);
    ASSERT_TRUE(gain.ProcessPCM16(pcm.data(), out.data(), 1, frames, variations));
    // Counting mismatches gives one failure per case instead of up to 65543 messages.
    size_t differing = 0;
    for (int i = 0; i < frames; ++i) {
      int16_t sample;
      std::memcpy(&sample, out.data() + 2 * i, sizeof sample);
      differing += sample != FloatToPCM16(floats[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(0u, differing);
    // The next block may take either path, so both must leave the same factor behind.
    EXPECT_EQ(road.GetGainFactor(0), gain.GetGainFactor(0));
  }
  const CFakeVariations ramp(2, {{-6.f}, {0.01f}});
  std::vector<uint8_t> out(pcm.size(), 0x33);
  gain.SetParams(Values({-3.f}));
  // Declining must come before any change: row 0 of this ramp holds -6 dB, yet the factor
  // afterwards is still that of -3 dB, and the caller can send the same block through Process.
  EXPECT_FALSE(gain.ProcessPCM16(pcm.data(), out.data(), 1, frames, &ramp));
  // Halving the frames keeps two channels inside the buffers: 32771 frames are 65542 samples.
  EXPECT_FALSE(gain.ProcessPCM16(pcm.data(), out.data(), 2, frames / 2, nullptr));
  EXPECT_EQ(std::vector<uint8_t>(pcm.size(), 0x33), out);
  EXPECT_EQ(CGain::DecibelsToFactor(-3.f), gain.GetGainFactor(0));
}

TEST_F(CGainTest, GainCurveFollowsTheFactorAndFlagsOnlyChanges) {
  CGain fresh;
  // This reference is fetched before Initialize and used to the end, so the flags must stay the
  // same objects throughout.
  Vexa::Containers::TIVector<Vexa::Core::IDirty>& flags = fresh.GetOutputCurvesDirtyFlags();
  ASSERT_EQ(2, flags.GetCount());
  EXPECT_FALSE(flags.GetAt(0)->IsDirty());
  EXPECT_EQ(0.f, fresh.GetOutputCurves().GetAt(0).GetValue(1000.f));

  fresh.Initialize(44100.0, nullptr, true);
  // Initialize moves the gain curve from 0 to 1 and flags it. The phase curve stays at 0 and is
  // not flagged.
  EXPECT_TRUE(flags.GetAt(0)->IsDirty());
  EXPECT_FALSE(flags.GetAt(1)->IsDirty());
  EXPECT_EQ(1.f, fresh.GetOutputCurves().GetAt(0).GetValue(20.f));

  // The reader clears the flag; an update with an unchanged gain must not raise it again, or an
  // unchanged curve would look new.
  flags.GetAt(0)->ClearDirty();
  fresh.UpdateOutputs();
  EXPECT_FALSE(flags.GetAt(0)->IsDirty());

  fresh.SetParams(Values({-20.f}));
  // The new gain is published by UpdateOutputs: -20 dB becomes a flat 0.1, the same at each
  // frequency.
  fresh.UpdateOutputs();
  EXPECT_TRUE(flags.GetAt(0)->IsDirty());
  EXPECT_FALSE(flags.GetAt(1)->IsDirty());
  EXPECT_EQ(0.1f, fresh.GetOutputCurves().GetAt(0).GetValue(5000.f));
  EXPECT_EQ(0.f, fresh.GetOutputCurves().GetAt(1).GetValue(5000.f));
}

TEST_F(CGainTest, DescribesOneGainParameterAndTwoFlatCurves) {
  ASSERT_EQ(1, gain.GetParamsInfo().GetCount());
  const auto& info = *gain.GetParamsInfo().GetAt(0);
  EXPECT_STREQ("Gain", info.GetName());
  EXPECT_STREQ("dB", info.GetUnit());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeFloat, info.GetType());
  EXPECT_EQ(-60.f, info.GetMin());
  EXPECT_EQ(60.f, info.GetMax());
  EXPECT_EQ(0.f, info.GetDefaultValue());
  // The fatal assertion ends the test before a null converter could be dereferenced below.
  ASSERT_NE(nullptr, info.GetValueToText());
  EXPECT_EQ("+6.0", AudioTest::ToText(*info.GetValueToText(), 6.f));
  EXPECT_EQ("-3.0", AudioTest::ToText(*info.GetValueToText(), -3.f));

  EXPECT_EQ(0, gain.GetSettingsInfo().GetCount());
  EXPECT_EQ(0, gain.GetOutputParamsInfo().GetCount());
  EXPECT_EQ(0, gain.GetTailLength());
  EXPECT_EQ(0, gain.GetLatency());
  EXPECT_EQ(nullptr, gain.GetOutputDataSync());

  struct Curve {
    const char* name;
    const char* yName;
    float yMin, yMax, yDefault;
    const char* yUnit;
  };
  // The y range of the gain curve is in linear factors although its unit text is dB: 0.01, 1 and
  // 100 correspond to -40, 0 and 40 dB.
  const Curve curves[] = {{"Frequency Response (Gain)", "Gain", 0.01f, 100.f, 1.f, "dB"},
                          {"Frequency Response (Phase)", "Phase", 0.f, 1.f, 0.f, ""}};
  ASSERT_EQ(2, gain.GetOutputCurvesInfo().GetCount());
  ASSERT_EQ(2, gain.GetOutputCurves().GetCount());
  for (int i = 0; i < 2; ++i) {
    const auto& curve = *gain.GetOutputCurvesInfo().GetAt(i);
    EXPECT_STREQ(curves[i].name, curve.GetName());
    EXPECT_STREQ("Frequency", curve.GetXInfo().GetName());
    EXPECT_STREQ("Hz", curve.GetXInfo().GetUnit());
    EXPECT_EQ(20.f, curve.GetXInfo().GetMin());
    EXPECT_EQ(22000.f, curve.GetXInfo().GetMax());
    EXPECT_EQ(20.f, curve.GetXInfo().GetDefaultValue());
    EXPECT_STREQ(curves[i].yName, curve.GetYInfo().GetName());
    EXPECT_STREQ(curves[i].yUnit, curve.GetYInfo().GetUnit());
    EXPECT_EQ(curves[i].yMin, curve.GetYInfo().GetMin());
    EXPECT_EQ(curves[i].yMax, curve.GetYInfo().GetMax());
    EXPECT_EQ(curves[i].yDefault, curve.GetYInfo().GetDefaultValue());
  }

  EXPECT_STREQ("Gain", gain.GetProductInfo().GetName());
  EXPECT_STREQ("1", gain.GetProductInfo().GetVersion());
  EXPECT_STREQ("", gain.GetProductInfo().GetComment());
  const IProcessInfo& process = gain.GetProcessInfo();
  ASSERT_EQ(1, process.GetInputsInfo().GetCount());
  ASSERT_EQ(1, process.GetOutputsInfo().GetCount());
  EXPECT_STREQ("In", process.GetInputsInfo().GetAt(0)->GetName());
  EXPECT_STREQ("Out", process.GetOutputsInfo().GetAt(0)->GetName());
}

TEST_F(CGainTest, CloneStartsAtUnityAndProcessesOnItsOwn) {
  gain.SetParams(Values({-20.f}));
  // The caller owns the clone. It does not inherit the -20 dB, but it takes parameters without an
  // Initialize of its own.
  std::unique_ptr<IFilter> clone(gain.Clone());
  std::vector<float> output(2);
  Run(*clone, Ones(2), output, nullptr);
  EXPECT_EQ(Ones(2), output);
  clone->SetParams(Values({20.f}));
  Run(*clone, Ones(2), output, nullptr);
  EXPECT_EQ(std::vector<float>(2, 10.f), output);
  // The original still gives 0.1 after the clone was set to 20 dB, so the two share no factors.
  EXPECT_EQ(std::vector<float>(2, 0.1f), Run(Ones(2)));
  EXPECT_STREQ("Gain", clone->GetParamsInfo().GetAt(0)->GetName());
}

}  // namespace
