/*
 * Drives a spy filter through its life, from set-up and parameter changes to tails, resets and
 * cloning, and checks what the base class does around the spy's hooks. The spy writes the name of
 * each hook into a log and keeps the values it received, so a test can compare both the order of
 * the calls and their data. Initialize comes before the blocks where rate and defaults matter.
 * ProcessTail then moves a counter towards the tail length, and Reset sets it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CParamsVariations.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;
using AudioTest::CSpyFilter;
using AudioTest::Values;

namespace {

TEST(CBaseCoreDSPFilterTest, InitializeRunsTheHooksInOrder) {
  CSpyFilter filter;
  filter.AddParam("Level", 3.f);
  filter.Initialize(44100.0, nullptr, true);
  EXPECT_EQ("ApplySettings SetParams Reset ResetState UpdateOutputParamsValues UpdateOutputCurves",
            filter.log);
  EXPECT_EQ(44100.0, filter.GetSampleRate());

  // Without this the next comparison would still hold the six names that Initialize logged.
  filter.log.clear();
  filter.UpdateOutputs();
  EXPECT_EQ("UpdateOutputParamsValues UpdateOutputCurves", filter.log);
}

TEST(CBaseCoreDSPFilterTest, MissingSettingsAreTheirDefaults) {
  CSpyFilter withSettings;
  withSettings.AddSetting("Order", 4.f);
  withSettings.AddSetting("Mode", -2.f);
  withSettings.Initialize(48000.0, nullptr, false);
  EXPECT_EQ((std::vector<float>{4.f, -2.f}), withSettings.appliedSettings);

  const CParamsValues given = Values({1, 2});
  // Given settings replace the defaults 4 and -2 altogether; the null pointer above is what
  // selects the defaults.
  withSettings.Initialize(48000.0, &given, false);
  EXPECT_EQ((std::vector<float>{1.f, 2.f}), withSettings.appliedSettings);

  CSpyFilter withoutSettings;
  // The 99 is a marker: the list is empty at the end only if the hook ran and was handed no
  // values.
  withoutSettings.appliedSettings = {99.f};
  withoutSettings.Initialize(48000.0, nullptr, false);
  EXPECT_TRUE(withoutSettings.appliedSettings.empty());
}

TEST(CBaseCoreDSPFilterTest, ResetParamsSetsEveryDefaultOtherwiseParamsStay) {
  CSpyFilter filter;
  filter.AddParam("A", 1.5f);
  filter.AddParam("B", -7.f);
  // Set before Initialize, so the first call, with false, must keep 10 and 20, and the second,
  // with true, must overwrite both.
  filter.SetParams(Values({10, 20}));
  filter.Initialize(44100.0, nullptr, false);
  EXPECT_EQ((std::vector<float>{10, 20}), filter.params);
  filter.Initialize(44100.0, nullptr, true);
  EXPECT_EQ((std::vector<float>{1.5f, -7.f}), filter.params);
}

TEST(CBaseCoreDSPFilterTest, WithoutTailTheFirstTailCallSilencesAndFollowsRowZero) {
  CSpyFilter filter;
  filter.AddParam("A", 0.f);
  filter.Initialize(44100.0, nullptr, false);
  filter.log.clear();
  float buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The stream is 8 samples long while the tail call passes 4, which tells silencing the stream
  // from silencing the block. The skip count follows the 4.
  CAudioStream stream(buffer, 0, 8, 1);
  CAudioStreams outputs(&stream, 1);
  const AudioTest::CFakeVariations variations(1, {{-12.f}});
  EXPECT_FALSE(filter.ProcessTail(outputs, 4, &variations));
  for (float sample : buffer) EXPECT_EQ(0.f, sample);  // the stream's whole length
  EXPECT_EQ((std::vector<float>{-12.f}), filter.params);
  EXPECT_EQ("ProcessTail SetParams SkipSamples", filter.log);
  EXPECT_EQ(4, filter.skipped);
}

TEST(CBaseCoreDSPFilterTest, TailRunsOnSilenceUntilItsLengthIsReached) {
  CSpyFilter filter(2, 2);
  filter.SetTailLength(1000);
  filter.Initialize(44100.0, nullptr, false);
  CAudioStream streams[2] = {CAudioStream(new float[256](), 0, 256, 1),
                             CAudioStream(new float[256](), 0, 256, 1)};
  // The test deletes neither array; this flag leaves that to the streams.
  streams[0].ownsData = streams[1].ownsData = true;
  CAudioStreams outputs(streams, 2);
  // The counter is compared before the block is added: it stands at 0, 256, 512 and 768 for the
  // first four blocks, below 1000, and at 1024 for the fifth, which ends the tail.
  const bool expected[] = {true, true, true, true, false, false};
  for (int block = 0; block < 6; ++block) {
    filter.lastInputs.clear();
    // No real call gives -1, so a block in which Process was not called can't pass on the count of
    // the block before.
    filter.lastInputCount = -1;
    EXPECT_EQ(expected[block], filter.ProcessTail(outputs, 256, nullptr)) << block;
    if (expected[block]) {
      // Process saw one silent input per audio input, of the block's length.
      EXPECT_EQ(2, filter.lastInputCount);
      ASSERT_EQ(512u, filter.lastInputs.size());
      for (float sample : filter.lastInputs) ASSERT_EQ(0.f, sample);
      EXPECT_EQ(1000.f, streams[1].GetData()[255]);
    } else {
      // The buffer still held 1000 from the last tail block, so this zero was written by the ended
      // tail.
      EXPECT_EQ(0.f, streams[1].GetData()[255]);
    }
  }
  filter.Reset();
  EXPECT_TRUE(filter.ProcessTail(outputs, 256, nullptr));
}

TEST(CBaseCoreDSPFilterTest, TailCounterSaturatesInsteadOfWrapping) {
  CSpyFilter filter;
  filter.SetTailLength(10);
  // One block of 256 already goes past the maximum. A counter that wrapped would turn negative,
  // fall below the length of 10 and start the tail again.
  filter.SetTailCounter(INT64_MAX - 100);
  CAudioStreams none(nullptr, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(filter.ProcessTail(none, 256, nullptr)) << i;
  EXPECT_EQ(INT64_MAX, filter.GetTailCounter());
}

TEST(CBaseCoreDSPFilterTest, FilterWithoutOutputsHasEmptyOutputVectors) {
  CSpyFilter filter;
  EXPECT_EQ(0, filter.GetOutputParamsValues().GetCount());
  EXPECT_EQ(0, filter.GetOutputCurves().GetCount());
  EXPECT_EQ(0, filter.GetOutputCurvesDirtyFlags().GetCount());
  EXPECT_EQ(0, filter.GetOutputParamsInfo().GetCount());
  EXPECT_EQ(0, filter.GetOutputCurvesInfo().GetCount());
  EXPECT_EQ(0, filter.GetLegacyPresets().GetCount());
  EXPECT_EQ(nullptr, filter.GetLegacyPresets().GetPreset(0));
  EXPECT_EQ(nullptr, filter.GetOutputDataSync());
  EXPECT_EQ(0.0, filter.GetSampleRate());
}

TEST(CBaseCoreDSPFilterTest, CloneIsIndependentOfItsSource) {
  CSpyFilter source;
  source.AddParam("A", 0.f);
  source.SetTailLength(500);
  source.Initialize(44100.0, nullptr, true);
  CAudioStreams none(nullptr, 0);
  source.ProcessTail(none, 100, nullptr);
  std::unique_ptr<IFilter> clone(source.Clone());
  // The cast is to a reference, so a clone of another type throws here instead of giving a null
  // pointer.
  auto& copy = dynamic_cast<CSpyFilter&>(*clone);
  EXPECT_EQ(100, copy.GetTailCounter());
  EXPECT_EQ(500, copy.GetTailLength());
  EXPECT_EQ(44100.0, copy.GetSampleRate());
  EXPECT_STREQ("A", copy.GetParamsInfo().GetAt(0)->GetName());
  // From here the copy changes, and the source must keep its counter of 100 and its parameter of
  // 0.
  copy.Reset();
  copy.SetParams(Values({5}));
  EXPECT_EQ(100, source.GetTailCounter());
  EXPECT_EQ((std::vector<float>{0.f}), source.params);
}

}  // namespace
