#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "DXPlugin/CDXPlugProcessor.h"
#include "dxplugin/Support/DXStreamSupport.h"

namespace {

using namespace DXTest;
using Vexa::Audio::DSP::IParamsVariations;
using Vexa::Audio::DSP::TStereoFromMonoFilter;
using Vexa::Audio::DSP::Filters::CGain;
using StereoGain = TStereoFromMonoFilter<CGain>;

const DWORD kRate = 44100;

// The gain without its 16-bit passes: the processor takes the float road
// with it, and everything else is the product's gain.
class CFloatRoadGain : public CGain {
 public:
  // Hides the stereo pass, so the stereo wrapper finds none.
  static void ProcessStereoPCM16();
  bool ProcessPCM16(const uint8_t*, uint8_t*, int, int, const IParamsVariations*) override { return false; }
};
using FloatRoadStereoGain = TStereoFromMonoFilter<CFloatRoadGain>;

// The product's gain counting which road each block took.
class CCountingGain : public StereoGain {
 public:
  bool ProcessPCM16(const uint8_t* in, uint8_t* out, int channels, int frames,
                    const IParamsVariations* variations) override {
    const bool taken = StereoGain::ProcessPCM16(in, out, channels, frames, variations);
    (taken ? passes : declined) += 1;
    return taken;
  }
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const IParamsVariations* variations) override {
    ++floatBlocks;
    StereoGain::Process(inputs, outputs, sampleCount, variations);
  }
  int passes = 0;
  int declined = 0;
  int floatBlocks = 0;
};

// One step of a stream, done alike to both processors.
struct SStep {
  enum EKind { kBlock, kGain, kBypass, kLinearEnvelope, kSilentBlock } kind;
  float value;  // frames of a block, decibels, bypass 0 or 1, the envelope's end in dB
  int length;   // the envelope's length in frames
};

SStep Block(int frames) { return {SStep::kBlock, static_cast<float>(frames), 0}; }
SStep Silence(int frames) { return {SStep::kSilentBlock, static_cast<float>(frames), 0}; }
SStep Gain(float decibels) { return {SStep::kGain, decibels, 0}; }
SStep Bypass(bool on) { return {SStep::kBypass, on ? 1.f : 0.f, 0}; }
SStep Envelope(float endDb, int frames) { return {SStep::kLinearEnvelope, endDb, frames}; }

// A stream of 16-bit samples with full scale, the lowest value, zeros and
// everything between, from a fixed seed.
class CSignal {
 public:
  std::vector<int16_t> Next(int count) {
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int16_t& s : samples) {
      state = state * 1664525u + 1013904223u;
      const uint32_t pick = state >> 24;
      s = pick < 8 ? 32767 : pick < 16 ? -32768 : pick < 24 ? 0 : static_cast<int16_t>(state >> 8);
    }
    return samples;
  }

 private:
  uint32_t state = 2024;
};

// A processor started on formats, with its own output pin.
struct SRoad {
  SRoad(Vexa::Audio::DSP::IFilter* filter, const WAVEFORMATEX& input, const WAVEFORMATEX& output,
        long outputBytes, CTestConfiguration& configuration)
      : processor(new CTestProcessor(filter, configuration.config)), pin(new CTestOutputPin(outputBytes)) {
    processor->SetOutputPin(pin.get());
    processor->Start(input, output);
  }
  std::unique_ptr<CTestProcessor> processor;
  std::unique_ptr<CTestOutputPin> pin;
  std::vector<int16_t> inPlaceOutput;
  std::vector<HRESULT> answers;
  int64_t position = 0;
};

// Runs the steps through a road; blocks are received in place or delivered
// apart, as the formats make the processor do it.
void RunSteps(SRoad& road, const std::vector<SStep>& steps, int channels, bool inPlace) {
  CSignal signal;
  for (const SStep& step : steps) {
    switch (step.kind) {
      case SStep::kGain:
        // Not a number is refused, infinity clipped to the range: as the host sees it.
        road.answers.push_back(road.processor->GetMediaParams()->SetParam(1, step.value));
        break;
      case SStep::kBypass:
        ASSERT_EQ(S_OK, road.processor->GetMediaParams()->SetParam(0, step.value));
        break;
      case SStep::kLinearEnvelope: {
        DMO::MP_ENVELOPE_SEGMENT segment = {};
        segment.rtStart = road.position * 10000000 / kRate;
        segment.rtEnd = (road.position + step.length) * 10000000 / kRate;
        segment.valStart = road.processor->GetMediaParams()->GetCurrentValue(1);
        segment.valEnd = step.value;
        segment.iCurve = DMO::MP_CURVE_LINEAR;
        ASSERT_EQ(S_OK, road.processor->GetMediaParams()->AddEnvelope(1, 1, &segment));
        break;
      }
      case SStep::kBlock:
      case SStep::kSilentBlock: {
        const int frames = static_cast<int>(step.value);
        std::vector<int16_t> samples = signal.Next(channels * frames);
        if (step.kind == SStep::kSilentBlock) samples.assign(samples.size(), 0);
        CTestSample sample(static_cast<long>(2 * samples.size()));
        sample.Fill(samples);
        ASSERT_EQ(S_OK, road.processor->ProcessReceive(&sample));
        if (inPlace) {
          const std::vector<int16_t> out = sample.Contents<int16_t>();
          road.inPlaceOutput.insert(road.inPlaceOutput.end(), out.begin(), out.end());
        }
        ASSERT_TRUE(sample.GuardIntact());
        road.position += frames;
        break;
      }
    }
  }
}

WAVEFORMATEX Extensible16(WORD channels) { return Format(WAVE_FORMAT_EXTENSIBLE, channels, kRate, 16); }

TEST(CDXPlugProcessorPCM16Test, SixteenBitStreamsGiveTheBytesOfTheFloatRoad) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct SScenario {
    const char* name;
    std::vector<SStep> steps;
  };
  // Blocks of odd lengths, so that the vector loops end in scalar tails; a
  // change while streaming ramps over the next block, which goes the float
  // road, and the block after it is constant again.
  const SScenario scenarios[] = {
      {"0 dB", {Gain(0.f), Block(1), Block(7), Block(4097)}},
      {"-6 dB", {Gain(-6.f), Block(441), Block(3), Block(1025)}},
      {"-6.0206 dB", {Gain(-6.0206f), Block(2049), Block(15)}},
      {"+12 dB, clipping", {Gain(12.f), Block(4097), Block(9)}},
      {"+60 dB and -60 dB", {Gain(60.f), Block(999), Gain(-60.f), Block(999), Block(999)}},
      {"changes while streaming",
       {Gain(-6.f), Block(513), Gain(12.f), Block(513), Block(513), Gain(0.f), Block(100), Block(257)}},
      {"bypass on and off, fading 441 frames",
       {Gain(12.f), Block(300), Bypass(true), Block(300), Block(300), Block(1001), Bypass(false), Block(200),
        Block(700), Block(333)}},
      {"bypassed from the start", {Gain(-6.f), Bypass(true), Block(1001), Block(7)}},
      {"not-a-number and infinite gains",
       {Gain(-6.f), Block(64), Gain(nan), Block(65), Block(66), Gain(inf), Block(67), Block(68), Gain(-inf),
        Block(69), Block(70)}},
      {"envelope ramps",
       {Gain(-20.f), Block(500), Envelope(6.f, 1500), Block(1001), Block(1001), Block(501)}},
      {"silence between", {Gain(-6.f), Block(100), Silence(301), Block(5), Silence(1), Block(77)}},
  };
  struct SLayout {
    const char* name;
    int channels;
    bool inPlace;
    long outputBytes;
  };
  const SLayout layouts[] = {
      {"stereo in place", 2, true, 1 << 16},
      {"stereo apart, output buffers of 999 frames", 2, false, 4 * 999},
      {"mono in place", 1, true, 1 << 16},
      {"mono apart", 1, false, 2 * 4099},
  };
  for (const SLayout& layout : layouts) {
    for (const SScenario& scenario : scenarios) {
      SCOPED_TRACE(testing::Message() << layout.name << ", " << scenario.name);
      CTestConfiguration configuration;
      const WORD channels = static_cast<WORD>(layout.channels);
      const WAVEFORMATEX input = Pcm(channels, kRate, 16);
      const WAVEFORMATEX output = layout.inPlace ? input : Extensible16(channels);
      Vexa::Audio::DSP::IFilter* product = nullptr;
      Vexa::Audio::DSP::IFilter* reference = nullptr;
      if (layout.channels == 2) {
        product = new StereoGain;
        reference = new FloatRoadStereoGain;
      } else {
        product = new CGain;
        reference = new CFloatRoadGain;
      }
      SRoad fused(product, input, output, layout.outputBytes, configuration);
      SRoad separate(reference, input, output, layout.outputBytes, configuration);
      RunSteps(fused, scenario.steps, layout.channels, layout.inPlace);
      RunSteps(separate, scenario.steps, layout.channels, layout.inPlace);
      if (layout.inPlace) {
        ASSERT_FALSE(fused.inPlaceOutput.empty());
        EXPECT_TRUE(fused.inPlaceOutput == separate.inPlaceOutput);
      } else {
        ASSERT_FALSE(fused.pin->delivered.empty());
        EXPECT_TRUE(fused.pin->delivered == separate.pin->delivered);
        EXPECT_EQ(separate.pin->deliveredLengths, fused.pin->deliveredLengths);
      }
      EXPECT_EQ(separate.processor->GetStreamPosition(), fused.processor->GetStreamPosition());
      EXPECT_EQ(separate.answers, fused.answers);
    }
  }
}

// Which blocks go the one pass: 16-bit in and out with a constant gain;
// ramps, fades, silence and other sample formats take the float road.
TEST(CDXPlugProcessorPCM16Test, OnlySixteenBitBlocksWithoutRampsOrFadesTakeThePass) {
  struct SCase {
    const char* name;
    WAVEFORMATEX input;
    WAVEFORMATEX output;
    std::vector<SStep> steps;
    int passes;
    int declined;
    int floatBlocks;
  };
  const SCase cases[] = {
      {"constant gain", Pcm(2, kRate, 16), Pcm(2, kRate, 16), {Gain(-6.f), Block(100), Block(7)}, 2, 0, 0},
      {"apart", Pcm(2, kRate, 16), Extensible16(2), {Gain(-6.f), Block(100)}, 1, 0, 0},
      {"a change ramps over the next block",
       Pcm(2, kRate, 16),
       Pcm(2, kRate, 16),
       {Block(100), Gain(6.f), Block(100), Block(100)},
       2,
       1,
       1},
      {"silence runs the tail", Pcm(2, kRate, 16), Pcm(2, kRate, 16), {Silence(100), Block(10)}, 1, 0, 0},
      // The first block fades (441 frames at 10 ms), the second is bypassed:
      // only the tail runs then, and the pass is not asked.
      {"bypass",
       Pcm(2, kRate, 16),
       Pcm(2, kRate, 16),
       {Block(10), Bypass(true), Block(441), Block(100)},
       1,
       0,
       1},
      {"8 bits", Pcm(2, kRate, 8), Pcm(2, kRate, 8), {Block(100)}, 0, 0, 1},
      {"16 bits to float", Pcm(2, kRate, 16), Float(2, kRate), {Block(100)}, 0, 0, 1},
      {"float to 16 bits", Float(2, kRate), Pcm(2, kRate, 16), {Block(100)}, 0, 0, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestConfiguration configuration;
    CCountingGain* gain = new CCountingGain;
    SRoad road(gain, c.input, c.output, 1 << 16, configuration);
    CSignal signal;
    for (const SStep& step : c.steps) {
      if (step.kind == SStep::kGain || step.kind == SStep::kBypass) {
        ASSERT_EQ(S_OK,
                  road.processor->GetMediaParams()->SetParam(step.kind == SStep::kGain ? 1 : 0, step.value));
        continue;
      }
      // Bytes of the input's sample size; zeros are silence for 16 bits and float.
      const int frames = static_cast<int>(step.value);
      const long bytes = static_cast<long>(frames) * c.input.nBlockAlign;
      std::vector<uint8_t> data(static_cast<size_t>(bytes), 0);
      if (step.kind == SStep::kBlock) {
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
        if (c.input.wBitsPerSample == 32) {
          std::vector<float> floats(data.size() / 4, 0.25f);
          std::memcpy(data.data(), floats.data(), data.size());
        }
      }
      CTestSample sample(bytes);
      sample.Fill(data);
      ASSERT_EQ(S_OK, road.processor->ProcessReceive(&sample));
    }
    EXPECT_EQ(c.passes, gain->passes);
    EXPECT_EQ(c.declined, gain->declined);
    EXPECT_EQ(c.floatBlocks, gain->floatBlocks);
  }
}

}  // namespace
