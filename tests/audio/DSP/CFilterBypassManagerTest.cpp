/*
 * Checks how the bypass manager moves between a filter's processed signal and the dry input
 * without a jump. It keeps a mix, 1 for processed and 0 for dry, and a signed step per sample.
 * While the mix is moving, the filter renders into buffers held by the manager and the two signals
 * are cross-faded; once it has settled, a block takes either the filter's road or the bypassed
 * one. The tests cover blocks of live input, silent blocks that carry a tail, a 16-bit road and
 * the cross-fade function by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CEmptyStream.h"
#include "Audio/DSP/CFilterBypassManager.h"
#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/PCM16Routines.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;
using AudioTest::CFakeVariations;
using AudioTest::CSpyFilter;
using AudioTest::Values;

namespace {

// Both 0.5 and 1000.5 are exact as floats, so settled samples can be compared for equality.
const float kDry = 0.5f;
// The spy's processed signal: input + 1000.
const float kProcessed = kDry + 1000.f;

// Two channels of separate buffers for one block.
struct SBlock {
  SBlock(int frames, float value)
      : left(static_cast<size_t>(frames), value), right(static_cast<size_t>(frames), value) {}

  std::vector<float> left;
  std::vector<float> right;
  // Members are initialized in the order of their declaration, so the two vectors must stay above
  // the views that take their data pointers, and the views above streams.
  CAudioStream views[2] = {CAudioStream(left.data(), 0, static_cast<int>(left.size()), 1),
                           CAudioStream(right.data(), 0, static_cast<int>(right.size()), 1)};
  CAudioStreams streams{views, 2};
};

// A stereo spy behind a bypass manager, with the owner's set-up at a rate.
class CFilterBypassManagerTest : public ::testing::Test {
 protected:
  CFilterBypassManagerTest() : filter(2, 2) {}

  // The order matters. A change of sample rate ends a fade, so setting the bypass first lets the
  // manager start fully in the wanted state, and the fade step is worked out from the rate. The
  // log is cleared last to drop the names from Initialize.
  void Start(double rate, bool bypassed) {
    manager.SetBypass(bypassed);
    manager.SetSampleRate(rate);
    manager.UpdateFadeStep();
    filter.Initialize(rate, nullptr, true);
    filter.log.clear();
  }

  // Runs blocks of dry input and returns the left output of all of them in
  // a row; the right output must match it sample for sample.
  std::vector<float> Run(int blocks, int frames, const IParamsVariations* variations = nullptr) {
    std::vector<float> all;
    for (int b = 0; b < blocks; ++b) {
      SBlock input(frames, kDry);
      // The output starts at -1, which is neither dry, processed nor a mix of them, so a sample
      // that was not written shows up.
      SBlock output(frames, -1.f);
      manager.Process(filter, input.streams, output.streams, frames, variations);
      EXPECT_EQ(output.left, output.right) << "block " << b;
      all.insert(all.end(), output.left.begin(), output.left.end());
    }
    return all;
  }

  CSpyFilter filter;
  CFilterBypassManager manager;
};

TEST_F(CFilterBypassManagerTest, FadeStepIsOneOverTenMillisecondsOfSamples) {
  // A rate that is zero, negative or NaN gives a step of 0, which means no fade at all. At 44100
  // the fade takes 441 samples, at 48000 it takes 480.
  struct Case {
    double rate;
    float step;
  };
  // 0x1.293724p-9 is one unit in the last place below the float nearest 1/441.
  const Case cases[] = {
      {44100.0, 0x1.293724p-9f}, {48000.0, 0x1.11111p-9f}, {0.0, 0.f}, {-1.0, 0.f}, {NAN, 0.f}};
  for (const Case& test : cases) {
    CFilterBypassManager fresh;
    fresh.SetSampleRate(test.rate);
    fresh.UpdateFadeStep();
    EXPECT_EQ(test.step, fresh.GetStep()) << test.rate;
    EXPECT_EQ(1.f, fresh.GetMix());
    fresh.SetBypass(true);
    // Bypassing turns the sign of the step. For a step of 0 this compares -0 with 0, which are
    // equal.
    EXPECT_EQ(-test.step, fresh.GetStep()) << test.rate;
    // The mix is still 1 at this point, so the fade is known from the step that is waiting to be
    // applied, while IsActive already gives the new state.
    EXPECT_EQ(test.step != 0.f, fresh.IsFading()) << test.rate;
    EXPECT_FALSE(fresh.IsActive());
  }
  // Ties the hex literal to its decimal form, and shows that the rounded quotient 1/441 is the
  // next float above it.
  EXPECT_EQ(0.0022675735f, 0x1.293724p-9f);
  EXPECT_EQ(0x1.293726p-9f, 1.f / 441.f);
}

struct SFadeCase {
  double rate;
  int endSample;  // first sample that is fully at the new state
};
// 10 ms are 44100 / 100 = 441 samples and 48000 / 100 = 480 samples.
const SFadeCase kFades[] = {{44100.0, 441}, {48000.0, 480}};

TEST_F(CFilterBypassManagerTest, BypassFadesLinearlyToExactlyDryThenCopies) {
  for (const SFadeCase& test : kFades) {
    Start(test.rate, false);
    manager.SetBypass(true);
    // Two blocks make 512 samples. Either fade is longer than one block and shorter than two, so
    // the mix has to carry over from the first block to the second.
    const std::vector<float> out = Run(2, 256);
    ASSERT_FALSE(manager.IsFading()) << test.rate;
    EXPECT_EQ(0.f, manager.GetMix());
    // A sample is mixed before the step is added, so the first one is still at the old state.
    EXPECT_EQ(kProcessed, out[0]) << test.rate;
    for (int k = 0; k < test.endSample; ++k) {
      const double share = 1.0 - static_cast<double>(k) / test.endSample;
      // The step is added sample by sample and its rounding errors pile up. The tolerance of 0.02
      // on a signal of 1000 allows the mix to be off by 0.00002.
      ASSERT_NEAR(kDry + 1000.0 * share, out[static_cast<size_t>(k)], 2e-2) << test.rate << " sample " << k;
      // The fade must not end early: at sample 440 of 441 the share is still 1/441, which gives
      // about 2.77 and not 0.5.
      ASSERT_GT(out[static_cast<size_t>(k)], kDry) << test.rate << " sample " << k;
    }
    for (size_t k = static_cast<size_t>(test.endSample); k < out.size(); ++k) {
      ASSERT_EQ(kDry, out[k]) << test.rate << " sample " << k;
    }
    // The third block takes the bypassed road: the input, untouched.
    filter.log.clear();
    EXPECT_EQ(std::vector<float>(256, kDry), Run(1, 256));
    // The spy has no tail length here, so the tail call ends in SkipSamples and Process does not
    // run.
    EXPECT_EQ("ProcessTail SkipSamples", filter.log);
  }
}

TEST_F(CFilterBypassManagerTest, ActivatingFadesLinearlyToExactlyProcessed) {
  for (const SFadeCase& test : kFades) {
    Start(test.rate, true);
    ASSERT_EQ(0.f, manager.GetMix());
    manager.SetBypass(false);
    const std::vector<float> out = Run(2, 256);
    ASSERT_FALSE(manager.IsFading()) << test.rate;
    // The fade in starts from the dry state, again because the mix is used before it is stepped.
    EXPECT_EQ(kDry, out[0]) << test.rate;
    for (int k = 0; k < test.endSample; ++k) {
      const double share = static_cast<double>(k) / test.endSample;
      ASSERT_NEAR(kDry + 1000.0 * share, out[static_cast<size_t>(k)], 2e-2) << test.rate << " sample " << k;
      ASSERT_LT(out[static_cast<size_t>(k)], kProcessed) << test.rate << " sample " << k;
    }
    for (size_t k = static_cast<size_t>(test.endSample); k < out.size(); ++k) {
      ASSERT_EQ(kProcessed, out[k]) << test.rate << " sample " << k;
    }
    filter.log.clear();
    EXPECT_EQ(std::vector<float>(256, kProcessed), Run(1, 256));
    // Reset sets the tail counter back, so a tail that follows live input starts from its
    // beginning.
    EXPECT_EQ("Reset Process", filter.log);
  }
}

TEST_F(CFilterBypassManagerTest, ToggleDuringAFadeTurnsBackFromWhereItIs) {
  Start(44100.0, false);
  manager.SetBypass(true);
  Run(1, 100);
  const float turned = manager.GetMix();
  // After 100 of the 441 steps the mix is about 0.773.
  EXPECT_NEAR(1.0 - 100.0 / 441.0, turned, 1e-5);
  manager.SetBypass(false);
  const std::vector<float> out = Run(1, 256);
  // The first sample after the turn uses the very mix the fade had reached, so the direction
  // changes without a jump in level.
  EXPECT_EQ(kDry + (kProcessed - kDry) * turned, out[0]);
  size_t reached = 0;
  while (reached < out.size() && out[reached] != kProcessed) ++reached;
  // The way back is as long as the way there, 100 samples. One sample of slack on either side
  // covers the rounding of the added steps.
  EXPECT_GE(reached, 99u);
  EXPECT_LE(reached, 101u);
  EXPECT_FALSE(manager.IsFading());
  EXPECT_EQ(1.f, manager.GetMix());
}

TEST_F(CFilterBypassManagerTest, TailKeepsRunningIntoScratchWhileBypassed) {
  // A tail of 300 lasts for two blocks of 256: the counter stands at 0 and 256 before them and at
  // 512 before the third.
  filter.SetTailLength(300);
  Start(44100.0, true);
  filter.Reset();
  SBlock input(256, kDry);
  SBlock output(256, -1.f);
  manager.Process(filter, input.streams, output.streams, 256, nullptr);
  EXPECT_EQ(std::vector<float>(256, kDry), output.left);
  EXPECT_EQ(std::vector<float>(256, kDry), output.right);
  // The filter rendered its tail, into the manager's own buffers.
  EXPECT_EQ("Reset ProcessTail Process", filter.log);
  ASSERT_NE(nullptr, filter.lastTailOutputs);
  // Had the filter been given the caller's streams, its tail would have overwritten the dry
  // samples there.
  EXPECT_NE(&output.streams, filter.lastTailOutputs);
  EXPECT_EQ(2, filter.lastTailOutputs->GetCount());
  EXPECT_EQ(256, filter.lastTailOutputs->GetAt(1)->GetLength());

  // Parameters follow row 0 while the tail is over.
  manager.Process(filter, input.streams, output.streams, 256, nullptr);
  const CFakeVariations row0(1, {{7.f}});
  // Emptied so that the 7 can come only from the row passed to the next call.
  filter.params.clear();
  manager.Process(filter, input.streams, output.streams, 256, &row0);
  EXPECT_EQ((std::vector<float>{7.f}), filter.params);
  EXPECT_EQ(std::vector<float>(256, kDry), output.left);
}

TEST_F(CFilterBypassManagerTest, SilentInputWhileBypassedGivesSilenceAndTheTailResult) {
  filter.SetTailLength(300);
  Start(44100.0, true);
  filter.Reset();
  SBlock output(256, -1.f);
  // The result follows the filter's tail although the output is silent: true with the counter at 0
  // and at 256, false at 512.
  EXPECT_TRUE(manager.ProcessTail(filter, output.streams, 256, nullptr));
  EXPECT_EQ(std::vector<float>(256, 0.f), output.left);
  EXPECT_EQ(std::vector<float>(256, 0.f), output.right);
  EXPECT_TRUE(manager.ProcessTail(filter, output.streams, 256, nullptr));
  EXPECT_FALSE(manager.ProcessTail(filter, output.streams, 256, nullptr));
}

TEST_F(CFilterBypassManagerTest, SilentInputWhileFadingOutFadesTheTail) {
  // Far longer than the fade, so the tail itself can't end within the block and the falling level
  // comes from the mix alone.
  filter.SetTailLength(100000);
  Start(44100.0, false);
  filter.Reset();
  manager.SetBypass(true);
  SBlock output(256, -1.f);
  EXPECT_TRUE(manager.ProcessTail(filter, output.streams, 256, nullptr));
  // The tail is the spy's 0 + 1000, mixed with silence.
  EXPECT_EQ(1000.f, output.left[0]);
  for (int k = 1; k < 256; ++k) {
    ASSERT_LT(output.left[static_cast<size_t>(k)], output.left[static_cast<size_t>(k - 1)]) << k;
    ASSERT_NEAR(1000.0 * (1.0 - k / 441.0), output.left[static_cast<size_t>(k)], 2e-2) << k;
  }
  EXPECT_EQ(output.left, output.right);
  // 256 of 441 steps are done, so the fade goes on into the next block.
  EXPECT_TRUE(manager.IsFading());
}

TEST_F(CFilterBypassManagerTest, ActiveTailIsTheFiltersOwn) {
  Start(44100.0, false);
  SBlock output(8, -1.f);
  EXPECT_FALSE(manager.ProcessTail(filter, output.streams, 8, nullptr));
  // With no fade under way the caller's own streams reach the filter directly, with no detour
  // through the manager's buffers.
  EXPECT_EQ(&output.streams, filter.lastTailOutputs);
  EXPECT_EQ(std::vector<float>(8, 0.f), output.left);
}

TEST_F(CFilterBypassManagerTest, WithoutASampleRateBypassSwitchesAtOnce) {
  Start(0.0, false);
  manager.SetBypass(true);
  EXPECT_FALSE(manager.IsFading());
  EXPECT_FALSE(manager.IsActive());
  // A step of 0 can't move the mix, so it stays at 1 although the filter is bypassed. In this case
  // the state has to be read from IsActive, not from the mix.
  EXPECT_EQ(1.f, manager.GetMix());
  EXPECT_EQ(std::vector<float>(16, kDry), Run(1, 16));
  manager.SetBypass(false);
  EXPECT_EQ(std::vector<float>(16, kProcessed), Run(1, 16));
}

TEST_F(CFilterBypassManagerTest, SampleRateChangeEndsTheFade) {
  Start(44100.0, false);
  manager.SetBypass(true);
  Run(1, 64);
  ASSERT_TRUE(manager.IsFading());
  // Only 64 of the 441 steps are done. The change of rate takes the mix straight to its end, here
  // 0, instead of going on with a step made for the old rate.
  manager.SetSampleRate(48000.0);
  EXPECT_FALSE(manager.IsFading());
  EXPECT_EQ(0.f, manager.GetMix());
  EXPECT_EQ(std::vector<float>(16, kDry), Run(1, 16));
}

TEST_F(CFilterBypassManagerTest, PreparedScratchIsReusedForEveryBlock) {
  Start(44100.0, false);
  // 4096 is the largest block below, so none of them should need new storage, and the data pointer
  // taken next has to stay the same.
  manager.PrepareWorkBuffers(filter, 4096);
  const float* storage = manager.GetHeld().GetAt(1)->GetData();
  manager.SetBypass(true);
  for (int frames : {512, 64, 4096, 100}) {
    Run(1, frames);
    ASSERT_EQ(&manager.GetHeld(), filter.lastOutputs) << frames;
    EXPECT_EQ(storage, manager.GetHeld().GetAt(1)->GetData()) << frames;
    EXPECT_EQ(frames, manager.GetHeld().GetAt(1)->GetLength());
    // The 512-sample block outlasts the fade of 441 samples, so without a new turn after each
    // block the later ones would not be fading and would not render into the held buffers.
    manager.SetBypass(manager.IsActive());  // turn the fade round
  }
}

// While bypassed the 16-bit road makes the filter do what the float road
// makes it do (the tail into scratch, row 0 reaching it) and passes the
// samples as they came; it needs no pass of the filter's for that.
TEST_F(CFilterBypassManagerTest, SixteenBitRoadWhileBypassedCopiesAndRunsTheTailAsTheFloatRoadDoes) {
  filter.SetTailLength(300);
  CSpyFilter floatFilter(2, 2);
  floatFilter.SetTailLength(300);
  CFilterBypassManager floatManager;
  // Both managers get the same set-up, bypass before sample rate, so that both start fully
  // bypassed with no fade to run.
  for (CFilterBypassManager* m : {&manager, &floatManager}) {
    m->SetBypass(true);
    m->SetSampleRate(44100.0);
    m->UpdateFadeStep();
  }
  filter.Initialize(44100.0, nullptr, true);
  floatFilter.Initialize(44100.0, nullptr, true);
  filter.log.clear();
  floatFilter.log.clear();
  const CFakeVariations row0(1, {{7.f}});
  // Two channels of two bytes make 4 bytes per frame.
  std::vector<uint8_t> pcm(4 * 256);
  // 29 is odd, so any 256 bytes in a row hold each byte value once.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(i * 29 + 3);
  for (int block = 0; block < 3; ++block) {
    SCOPED_TRACE(block);
    // The tail of 300 is over by the third block, the one that brings row 0.
    const IParamsVariations* variations = block == 2 ? &row0 : nullptr;
    std::vector<uint8_t> out(pcm.size(), 0);
    ASSERT_TRUE(manager.ProcessPCM16(filter, nullptr, pcm.data(), out.data(), 2, 256, variations));
    EXPECT_EQ(pcm, out);
    std::vector<uint8_t> inPlace = pcm;
    // A block of no frames, with input and output in the same buffer, must be accepted and must
    // leave the bytes as they are.
    ASSERT_TRUE(manager.ProcessPCM16(filter, nullptr, inPlace.data(), inPlace.data(), 2, 0, variations));
    EXPECT_EQ(pcm, inPlace);
    SBlock input(256, kDry);
    SBlock output(256, -1.f);
    floatManager.Process(floatFilter, input.streams, output.streams, 256, variations);
    // The float road gets an empty block as well; otherwise the two logs would differ in their
    // number of calls.
    floatManager.Process(floatFilter, input.streams, output.streams, 0, variations);
  }
  EXPECT_EQ(floatFilter.log, filter.log);
  EXPECT_EQ(floatFilter.params, filter.params);
  ASSERT_NE(nullptr, filter.lastTailOutputs);
  EXPECT_EQ(&manager.GetHeld(), filter.lastTailOutputs);
}

TEST_F(CFilterBypassManagerTest, SixteenBitRoadDeclinesFadesFiltersWithoutAPassAndOtherChannelCounts) {
  struct SCase {
    const char* name;
    bool bypassedBefore;
    bool bypassed;
    int channels;
  };
  const SCase cases[] = {
      {"fading out", false, true, 2},
      {"fading in", true, false, 2},
      {"active, no pass", false, false, 2},
      {"bypassed, mono samples", true, true, 1},
      {"bypassed, more channels", true, true, 4},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Start settles the manager in the earlier state, so a fade is pending just where the two
    // flags differ.
    Start(44100.0, c.bypassedBefore);
    manager.SetBypass(c.bypassed);
    // 64 bytes hold 8 frames of 4 channels, the largest case.
    std::vector<uint8_t> in(64, 0x21);
    std::vector<uint8_t> out(64, 0x5c);
    EXPECT_FALSE(manager.ProcessPCM16(filter, nullptr, in.data(), out.data(), c.channels, 8, nullptr));
    // A declined call leaves the output, the filter and the fade as they were, so the same block
    // can still be sent down another road.
    EXPECT_EQ(std::vector<uint8_t>(64, 0x5c), out);
    EXPECT_EQ("", filter.log);
    EXPECT_EQ(c.bypassedBefore != c.bypassed, manager.IsFading());
  }
}

TEST(CrossFadeAudioStreamsTest, MixesOnlyTheStreamsAllThreeVectorsHave) {
  float dry[2] = {1, 1};
  float processed[2] = {3, 3};
  float out[4] = {-1, -1, -1, -1};
  CAudioStream dryViews[2] = {CAudioStream(dry, 0, 1, 1), CAudioStream(dry, 1, 1, 1)};
  CAudioStream processedView(processed, 0, 2, 1);
  CAudioStream outViews[2] = {CAudioStream(out, 0, 2, 1), CAudioStream(out, 2, 2, 1)};
  CAudioStreams dryStreams(dryViews, 2);
  CAudioStreams processedStreams(&processedView, 1);
  CAudioStreams outputs(outViews, 2);
  float mix = 0.5f;
  // The processed side has one stream, so the second output keeps its -1. The first gets 1 + 2 *
  // 0.5 = 2, then 1 + 2 * 0.75 = 2.5. The mix ends at exactly 1, which finishes the fade and
  // returns false.
  EXPECT_FALSE(CrossFadeAudioStreams(dryStreams, processedStreams, outputs, 2, mix, 0.25f));
  EXPECT_EQ(2.f, out[0]);
  EXPECT_EQ(2.5f, out[1]);
  EXPECT_EQ(-1.f, out[2]);
  EXPECT_EQ(1.f, mix);

  CAudioStreams none(nullptr, 0);
  mix = 0.3f;
  // With no stream in common nothing is mixed, so the mix stays where it was and the fade counts
  // as still running.
  EXPECT_TRUE(CrossFadeAudioStreams(none, processedStreams, outputs, 2, mix, 0.25f));
  EXPECT_EQ(0.3f, mix);
}

TEST(CrossFadeAudioStreamsTest, MixIsClampedAtBothEnds) {
  struct Case {
    float mix;
    float step;
    float end;
    bool fading;
  };
  // 0.9 + 0.25 would pass 1 and 0.1 - 0.25 would fall below 0; both stop at the end and finish the
  // fade. A step of 0 never arrives, so it reports a running fade, and an infinite step is held at
  // 1.
  const Case cases[] = {{0.9f, 0.25f, 1.f, false},
                        {0.1f, -0.25f, 0.f, false},
                        {0.5f, 0.f, 0.5f, true},
                        {1.f, INFINITY, 1.f, false}};
  for (const Case& test : cases) {
    float dry[4] = {0, 0, 0, 0};
    float processed[4] = {1, 1, 1, 1};
    float out[4] = {};
    CAudioStream d(dry, 0, 4, 1), p(processed, 0, 4, 1), o(out, 0, 4, 1);
    CAudioStreams dv(&d, 1), pv(&p, 1), ov(&o, 1);
    float mix = test.mix;
    EXPECT_EQ(test.fading, CrossFadeAudioStreams(dv, pv, ov, 4, mix, test.step))
        << test.mix << " " << test.step;
    EXPECT_EQ(test.end, mix) << test.mix << " " << test.step;
    // Dry is 0 and processed is 1, so each output sample equals the mix used for it. A mix clamped
    // only after the block would show here.
    for (float sample : out) {
      EXPECT_GE(sample, 0.f);
      EXPECT_LE(sample, 1.f);
    }
  }
}

// The product's road: stereo gain behind the bypass manager.
class CStereoGainBypassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.SetSampleRate(44100.0);
    manager.UpdateFadeStep();
    gain.Initialize(44100.0, nullptr, true);
  }

  // The argument is a copy that is processed in place and returned. Both views have a stride of 2
  // and start one float apart, and their length counts floats, not frames: 4 floats are 2 frames.
  std::vector<float> Block(std::vector<float> interleaved, const IParamsVariations* variations = nullptr) {
    const int frames = static_cast<int>(interleaved.size() / 2);
    CAudioStream views[2] = {CAudioStream(interleaved.data(), 0, 2 * frames, 2),
                             CAudioStream(interleaved.data(), 1, 2 * frames, 2)};
    CAudioStreams streams(views, 2);
    manager.Process(gain, streams, streams, frames, variations);
    return interleaved;
  }

  TStereoFromMonoFilter<Filters::CGain> gain;
  CFilterBypassManager manager;
};

TEST_F(CStereoGainBypassTest, GainFollowsRowZeroWhileBypassed) {
  manager.SetBypass(true);
  manager.SetSampleRate(44100.0);  // bypassed at once
  const CFakeVariations row0(1, {{-60.f}});
  EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), Block({1, 2, 3, 4}, &row0));
  manager.SetBypass(false);
  manager.SetSampleRate(44100.0);  // active at once
  // No row is passed here, so the factor 10^(-60 / 20) = 0.001 can only come from the row given
  // while bypassed.
  EXPECT_EQ((std::vector<float>{0.001f, 0.001f}), Block({1, 1}));
}

TEST_F(CStereoGainBypassTest, NonFiniteSamplesDoNotPoisonTheFadeOrTheGain) {
  gain.SetParams(Values({6.f}));
  const float six = Filters::CGain::DecibelsToFactor(6.f);
  manager.SetBypass(true);
  // 64 floats are 32 frames, so the fade out is still under way when the bypass is turned off
  // again.
  std::vector<float> poisoned(64, NAN);
  poisoned[1] = INFINITY;
  poisoned[3] = -INFINITY;
  Block(poisoned);
  ASSERT_TRUE(std::isfinite(manager.GetMix()));
  manager.SetBypass(false);
  Block(poisoned);
  // Finish the fade, then the gain is exact again.
  for (int i = 0; i < 4; ++i) Block(std::vector<float>(512, 1.f));
  ASSERT_FALSE(manager.IsFading());
  EXPECT_EQ((std::vector<float>{six, 2 * six}), Block({1, 2}));
}

// Active, the 16-bit road is the stereo gain's own pass: the float road's
// bytes, and the same gain after.
TEST_F(CStereoGainBypassTest, SixteenBitRoadWhileActiveIsTheGainsPass) {
  TStereoFromMonoFilter<Filters::CGain> floatGain;
  floatGain.Initialize(44100.0, nullptr, true);
  CFilterBypassManager floatManager;
  floatManager.SetSampleRate(44100.0);
  floatManager.UpdateFadeStep();
  const CFakeVariations boost(1, {{12.f}});
  // The odd frame count leaves a remainder for a pass that takes frames in even groups.
  std::vector<uint8_t> pcm(4 * 1001);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(i * 53 + 1);
  // The boost comes first, so the second round, which has no row, must go on with the gain left by
  // the first. The casts give both entries one pointer type, which the braced list needs.
  for (const IParamsVariations* variations :
       {static_cast<const IParamsVariations*>(&boost), static_cast<const IParamsVariations*>(nullptr)}) {
    std::vector<uint8_t> out(pcm.size(), 0);
    ASSERT_TRUE(manager.ProcessPCM16(gain, &gain, pcm.data(), out.data(), 2, 1001, variations));
    std::vector<float> floats(pcm.size() / 2);
    for (size_t i = 0; i < floats.size(); ++i) {
      int16_t sample;
      // Copying the two bytes avoids reading them through an int16_t pointer, which alignment and
      // aliasing rules might not allow.
      std::memcpy(&sample, pcm.data() + 2 * i, sizeof sample);
      floats[i] = PCM16ToFloat(sample);
    }
    CAudioStream views[2] = {CAudioStream(floats.data(), 0, 2002, 2),
                             CAudioStream(floats.data(), 1, 2002, 2)};
    CAudioStreams streams(views, 2);
    floatManager.Process(floatGain, streams, streams, 1001, variations);
    size_t differing = 0;
    for (size_t i = 0; i < floats.size(); ++i) {
      int16_t sample;
      std::memcpy(&sample, out.data() + 2 * i, sizeof sample);
      // 12 dB is a factor of about 3.98, so samples above about 8230 leave the 16-bit range, and
      // both roads must treat those alike too. Counting gives one failure instead of up to 2002.
      differing += sample != FloatToPCM16(floats[i]);
    }
    EXPECT_EQ(0u, differing);
    EXPECT_EQ(floatGain.GetLeft().GetGainFactor(0), gain.GetLeft().GetGainFactor(0));
    EXPECT_EQ(floatGain.GetRight().GetGainFactor(0), gain.GetRight().GetGainFactor(0));
  }
  EXPECT_EQ(Filters::CGain::DecibelsToFactor(12.f), gain.GetLeft().GetGainFactor(0));
}

}  // namespace
