/*
 * Checks the stereo filter made of two instances of a mono filter, mostly with CGain inside.
 * SStereoBlock supplies an interleaved buffer with one view per channel, and the tests compare
 * samples, gain state, curves or logs after a run. Two longer tests hold the stereo gain to a
 * reference: one to a pair of mono gains run one after the other, the other to a conversion to
 * float and back around Process. In both, the state left in the filters has to agree as well as
 * the samples. The last tests cover the descriptions that TMonoToStereoInfo doubles into left and
 * right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/COutputDataSync.h"
#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/PCM16Routines.h"
#include "Audio/DSP/TMonoToStereoInfo.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;
using AudioTest::CFakeVariations;
using AudioTest::CSpyFilter;
using AudioTest::Values;
using Vexa::Audio::DSP::Filters::CGain;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::IConstParamInfo;

namespace {

using CStereoGain = TStereoFromMonoFilter<CGain>;

// An interleaved stereo buffer and one view per channel, as the host adapter
// hands blocks to the DSP core.
struct SStereoBlock {
  // The views keep the address of the vector's storage, so buffer must not be resized or replaced
  // afterwards. bufferLength counts floats, not frames: six floats give 3 frames and a length of 6
  // in both views.
  explicit SStereoBlock(std::vector<float> interleaved) : buffer(std::move(interleaved)) {
    const int frames = static_cast<int>(buffer.size() / 2);
    for (int c = 0; c < 2; ++c) {
      views[c].data = buffer.data();
      views[c].channelOffset = c;
      views[c].stride = 2;
      views[c].bufferLength = 2 * frames;
    }
  }
  int Frames() const { return static_cast<int>(buffer.size() / 2); }

  std::vector<float> buffer;
  CAudioStream views[2];
  CAudioStreams streams{views, 2};
};

TEST(TStereoFromMonoFilterTest, ProductDescribesTwoChannelsOfOneSharedGain) {
  CStereoGain stereo;
  EXPECT_EQ(2, stereo.GetProcessInfo().GetInputsInfo().GetCount());
  EXPECT_EQ(2, stereo.GetProcessInfo().GetOutputsInfo().GetCount());
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ("In", stereo.GetProcessInfo().GetInputsInfo().GetAt(i)->GetName());
    EXPECT_STREQ("Out", stereo.GetProcessInfo().GetOutputsInfo().GetAt(i)->GetName());
  }
  ASSERT_EQ(1, stereo.GetParamsInfo().GetCount());
  EXPECT_STREQ("Gain", stereo.GetParamsInfo().GetAt(0)->GetName());
  EXPECT_EQ(0, stereo.GetOutputParamsInfo().GetCount());
  EXPECT_EQ(0, stereo.GetOutputParamsValues().GetCount());
  // The parameter is shared but the curves are doubled: the left channel's gain and phase come
  // first, then the right's. Curves and dirty flags are indexed in this same order.
  const char* names[] = {"Frequency Response (Gain) (L)", "Frequency Response (Phase) (L)",
                         "Frequency Response (Gain) (R)", "Frequency Response (Phase) (R)"};
  ASSERT_EQ(4, stereo.GetOutputCurvesInfo().GetCount());
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(names[i], stereo.GetOutputCurvesInfo().GetAt(i)->GetName()) << i;
  EXPECT_EQ(4, stereo.GetOutputCurves().GetCount());
  EXPECT_EQ(4, stereo.GetOutputCurvesDirtyFlags().GetCount());
  EXPECT_EQ(0, stereo.GetTailLength());
  EXPECT_EQ(0, stereo.GetLatency());
  EXPECT_EQ(nullptr, stereo.GetOutputDataSync());
  EXPECT_STREQ("Gain", stereo.GetProductInfo().GetName());
  EXPECT_EQ(0, stereo.GetLegacyPresets().GetCount());
}

TEST(TStereoFromMonoFilterTest, EachChannelGoesThroughItsOwnMonoFilter) {
  CStereoGain stereo;
  stereo.Initialize(44100.0, nullptr, true);
  // -20 dB is a factor of 0.1 and 20 dB a factor of 10, so the left samples 1, 3, 5 become 0.1,
  // 0.3, 0.5 and the right samples 2, 4, 6 become 20, 40, 60.
  stereo.GetLeft().SetParams(Values({-20.f}));
  stereo.GetRight().SetParams(Values({20.f}));
  SStereoBlock block({1, 2, 3, 4, 5, 6});
  stereo.Process(block.streams, block.streams, block.Frames(), nullptr);
  EXPECT_EQ((std::vector<float>{0.1f, 20.f, 0.3f, 40.f, 0.5f, 60.f}), block.buffer);
}

TEST(TStereoFromMonoFilterTest, ParametersAndVariationsReachBothChannels) {
  CStereoGain stereo;
  stereo.Initialize(44100.0, nullptr, true);
  stereo.SetParams(Values({6.f}));
  const float six = CGain::DecibelsToFactor(6.f);
  SStereoBlock block({1, 1, 2, 2});
  stereo.Process(block.streams, block.streams, block.Frames(), nullptr);
  EXPECT_EQ((std::vector<float>{six, six, 2 * six, 2 * six}), block.buffer);

  // Row 0 holds the value for the first frame, so -12 dB applies there in full; the later rows
  // move the gain from that point over the 16 frames.
  const CFakeVariations ramp(3, {{-12.f}, {0.5f}, {0.05f}});
  SStereoBlock ramped(std::vector<float>(32, 1.f));
  stereo.Process(ramped.streams, ramped.streams, ramped.Frames(), &ramp);
  for (int k = 0; k < ramped.Frames(); ++k) {
    EXPECT_EQ(ramped.buffer[static_cast<size_t>(2 * k)], ramped.buffer[static_cast<size_t>(2 * k + 1)]) << k;
  }
  EXPECT_EQ(CGain::DecibelsToFactor(-12.f), ramped.buffer[0]);
  EXPECT_EQ(stereo.GetLeft().GetGainFactor(0), stereo.GetRight().GetGainFactor(0));
}

TEST(TStereoFromMonoFilterTest, TailSilencesBothChannelsAndFollowsRowZero) {
  CStereoGain stereo;
  stereo.Initialize(44100.0, nullptr, true);
  SStereoBlock block({5, 6, 7, 8});
  // Row 0 must take effect although the output is silent: 20 dB leaves a factor of 10 in both
  // channels. ProcessTail answers false because a gain has no tail left to run.
  const CFakeVariations row0(1, {{20.f}});
  EXPECT_FALSE(stereo.ProcessTail(block.streams, block.Frames(), &row0));
  EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), block.buffer);
  EXPECT_EQ(10.f, stereo.GetLeft().GetGainFactor(0));
  EXPECT_EQ(10.f, stereo.GetRight().GetGainFactor(0));
}

TEST(TStereoFromMonoFilterTest, MissingSecondStreamLeavesTheRightChannelOut) {
  CStereoGain stereo;
  stereo.Initialize(44100.0, nullptr, true);
  stereo.SetParams(Values({20.f}));
  float buffer[2] = {1, 2};
  // Both floats are successive frames of one stream. At 20 dB, 1 becomes 10 and 2 becomes 20; if
  // the right filter ran over the same samples too, they would end at 100 and 200.
  CAudioStream mono(buffer, 0, 2, 1);
  CAudioStreams one(&mono, 1);
  stereo.Process(one, one, 2, nullptr);
  EXPECT_EQ(10.f, buffer[0]);
  EXPECT_EQ(20.f, buffer[1]);
}

TEST(TStereoFromMonoFilterTest, DirtyFlagsReadLeftGainLeftPhaseRightGainRightPhase) {
  CStereoGain stereo;
  stereo.Initialize(44100.0, nullptr, true);
  auto& flags = stereo.GetOutputCurvesDirtyFlags();
  // The flags are cleared first, so a flag found set later stems from the change that follows. -6
  // dB alters the right gain curve but leaves its phase at 0, so index 2 alone becomes dirty.
  for (int i = 0; i < 4; ++i) flags.GetAt(i)->ClearDirty();
  stereo.GetRight().SetParams(Values({-6.f}));
  stereo.UpdateOutputs();
  const bool expected[] = {false, false, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], flags.GetAt(i)->IsDirty()) << i;
  EXPECT_EQ(1.f, stereo.GetOutputCurves().GetAt(0).GetValue(100.f));
  EXPECT_EQ(CGain::DecibelsToFactor(-6.f), stereo.GetOutputCurves().GetAt(2).GetValue(100.f));
  EXPECT_EQ(0.f, stereo.GetOutputCurves().GetAt(3).GetValue(100.f));
}

TEST(TStereoFromMonoFilterTest, CloneProcessesIndependently) {
  CStereoGain stereo;
  stereo.Initialize(44100.0, nullptr, true);
  stereo.SetParams(Values({20.f}));
  // The caller owns the clone, hence the unique_ptr. The clone then gets -20 dB of its own while
  // the original must stay at 20 dB, so an input of 1 gives 0.1 in one and 10 in the other.
  std::unique_ptr<IFilter> clone(stereo.Clone());
  EXPECT_EQ(2, clone->GetProcessInfo().GetInputsInfo().GetCount());
  EXPECT_EQ(4, clone->GetOutputCurvesInfo().GetCount());
  EXPECT_EQ(4, clone->GetOutputCurvesDirtyFlags().GetCount());
  clone->SetParams(Values({-20.f}));
  SStereoBlock original({1, 1});
  SStereoBlock copied({1, 1});
  stereo.Process(original.streams, original.streams, 1, nullptr);
  clone->Process(copied.streams, copied.streams, 1, nullptr);
  EXPECT_EQ((std::vector<float>{10.f, 10.f}), original.buffer);
  EXPECT_EQ((std::vector<float>{0.1f, 0.1f}), copied.buffer);
  // The clone's curves are its own channels'.
  clone->UpdateOutputs();
  EXPECT_EQ(0.1f, clone->GetOutputCurves().GetAt(0).GetValue(1.f));
  stereo.UpdateOutputs();
  EXPECT_EQ(10.f, stereo.GetOutputCurves().GetAt(0).GetValue(1.f));
}

// A mono filter with a tail, latency and sync of its own per instance.
class CChannelSpy : public AudioTest::CSpyFilter {
 public:
  // Gives a sync only once hasSync is set, so a test can choose which channel has one. The pointer
  // refers to a member and is valid only as long as the filter lives.
  IOutputDataSync* GetOutputDataSync() override {
    if (!hasSync) return nullptr;
    return &sync;
  }
  bool hasSync = false;
  COutputDataSync sync;
};

TEST(TStereoFromMonoFilterTest, CombinesTheChannelsTailLatencyAndSync) {
  TStereoFromMonoFilter<CChannelSpy> stereo;
  EXPECT_EQ(nullptr, stereo.GetOutputDataSync());
  stereo.GetRight().hasSync = true;
  // A sync on the right channel alone must be enough for the stereo filter to offer one. It is
  // fetched before the sample rate is set, so IsDue has to reflect the channel's state at the time
  // of the call.
  IOutputDataSync* sync = stereo.GetOutputDataSync();
  ASSERT_NE(nullptr, sync);
  stereo.GetRight().sync.SetSampleRate(44100.0);
  EXPECT_TRUE(sync->IsDue());

  stereo.GetLeft().SetTailLength(300);
  stereo.GetRight().SetLatency(12);
  EXPECT_EQ(300, stereo.GetTailLength());
  EXPECT_EQ(12, stereo.GetLatency());

  // Both channels run the tail; either one still running keeps it going.
  SStereoBlock block({1, 2, 3, 4});
  EXPECT_TRUE(stereo.ProcessTail(block.streams, block.Frames(), nullptr));
  // With its tail of 300 the left channel goes on to Process, and the right, which was given none,
  // to SkipSamples. The right has to be called even when the left has already answered true;
  // stopping there would leave these entries out of its log.
  EXPECT_EQ("ProcessTail Process", stereo.GetLeft().log);
  EXPECT_EQ("ProcessTail SkipSamples", stereo.GetRight().log);
}

// Where the stereo gain's views sit in one storage vector: input and output
// start (in floats) and the frames; in place when both starts are equal.
struct SLayout {
  const char* name;
  int inStart;
  int outStart;
  int frames;
};

// Runs the stereo gain once on storage, and a pair of mono gains in the same
// state channel by channel on a copy: both must leave the same bits.
void ExpectSameAsPerChannel(const SLayout& layout, const CFakeVariations* variations, float leftDb,
                            float rightDb) {
  SCOPED_TRACE(layout.name);
  const float inf = std::numeric_limits<float>::infinity();
  const float edges[] = {std::numeric_limits<float>::quiet_NaN(),
                         -0.f,
                         0.f,
                         inf,
                         -inf,
                         FLT_MAX,
                         -FLT_MAX,
                         FLT_MIN / 4,
                         -1.f,
                         1.f,
                         0.999f,
                         -32768.f / 32767.f,
                         1e-10f,
                         3.3f};
  // Eight floats lie beyond the farther block, and the whole storage is compared at the end, so a
  // write just past the frames shows up.
  const int size = std::max(layout.inStart, layout.outStart) + 2 * layout.frames + 8;
  std::vector<float> storage(static_cast<size_t>(size));
  // Every third float comes from edges, the others from a slope that crosses zero at index 40:
  // index 3 takes edges[1], which is -0.f, and index 4 takes 0.37 * -36 = -13.32. As 3 is odd, the
  // edges fall on both channels.
  for (int i = 0; i < size; ++i)
    storage[i] =
        i % 3 == 0 ? edges[(i / 3) % (sizeof edges / sizeof edges[0])] : 0.37f * static_cast<float>(i - 40);
  std::vector<float> copy = storage;

  CStereoGain stereo;
  CGain left;
  CGain right;
  stereo.Initialize(44100.0, nullptr, true);
  left.Initialize(44100.0, nullptr, true);
  right.Initialize(44100.0, nullptr, true);
  stereo.GetLeft().SetParams(Values({leftDb}));
  stereo.GetRight().SetParams(Values({rightDb}));
  left.SetParams(Values({leftDb}));
  right.SetParams(Values({rightDb}));

  auto views = [&](std::vector<float>& buffer, int start, CAudioStream(&pair)[2]) {
    for (int c = 0; c < 2; ++c) {
      pair[c].data = buffer.data() + start;
      pair[c].channelOffset = c;
      pair[c].stride = 2;
      pair[c].bufferLength = 2 * layout.frames;
    }
  };
  CAudioStream in[2];
  CAudioStream out[2];
  views(storage, layout.inStart, in);
  views(storage, layout.outStart, out);
  CAudioStreams inputs(in, 2);
  CAudioStreams outputs(out, 2);
  stereo.Process(inputs, outputs, layout.frames, variations);

  CAudioStream refIn[2];
  CAudioStream refOut[2];
  views(copy, layout.inStart, refIn);
  views(copy, layout.outStart, refOut);
  CGain* mono[2] = {&left, &right};
  // Left runs to its end before right begins, and the overlapping layouts depend on it. With the
  // output one float on, from 4 to 5, left writes floats 5, 7, 9 and so on, which are exactly the
  // right channel's input, so right scales left's results. Taken frame by frame instead, right's
  // first output at float 6 would land on the next left sample before it was read.
  for (int c = 0; c < 2; ++c) {
    const CAudioStreamToStreams monoIn(static_cast<const IAudioStream*>(&refIn[c]));
    CAudioStreamToStreams monoOut(&refOut[c]);
    mono[c]->Process(monoIn, monoOut, layout.frames, variations);
  }
  // Compared as bytes, because under == NaN is unequal to itself and -0.f equals 0.f.
  EXPECT_EQ(0, std::memcmp(copy.data(), storage.data(), storage.size() * sizeof(float)));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(left.GetGainFactor(i), stereo.GetLeft().GetGainFactor(i)) << i;
    EXPECT_EQ(right.GetGainFactor(i), stereo.GetRight().GetGainFactor(i)) << i;
  }
}

TEST(TStereoFromMonoFilterTest, StereoGainGivesTheBitsOfTheChannelByChannelRoad) {
  const SLayout layouts[] = {
      {"in place, empty", 0, 0, 0},
      {"in place, one frame", 0, 0, 1},
      {"in place, odd", 1, 1, 7},
      {"in place, 512 + 3", 3, 3, 515},
      {"apart", 0, 530, 9},
      {"apart, unaligned", 1, 523, 17},
      {"output one frame on", 4, 6, 13},
      {"output one frame back", 6, 4, 13},
      {"output one float on", 4, 5, 13},
  };
  // Among the cases, nullptr is no variations object at all and unchanged is one without rows.
  // wrongRow has two values where the gain has one parameter, and 1e30 dB lies beyond what a float
  // factor can hold.
  const CFakeVariations constant(1, {{-6.f}});
  const CFakeVariations unchanged(0, {});
  const CFakeVariations ramp(2, {{-6.f}, {0.01f}});
  const CFakeVariations curve(3, {{-6.f}, {0.01f}, {-0.001f}});
  const CFakeVariations wrongRow(1, {{1.f, 2.f}});
  const CFakeVariations infinite(1, {{1e30f}});
  const CFakeVariations* variationCases[] = {nullptr, &unchanged, &constant, &ramp,
                                             &curve,  &wrongRow,  &infinite};
  for (const SLayout& layout : layouts) {
    for (const CFakeVariations* variations : variationCases) {
      SCOPED_TRACE(variations ? variations->GetCount() : -1);
      // Different gains reveal a mix-up of the channels; the second call covers both at a factor
      // of 1.
      ExpectSameAsPerChannel(layout, variations, -20.f, 7.5f);
      ExpectSameAsPerChannel(layout, variations, 0.f, 0.f);
    }
  }
}

// The float road of the DX adapter on 16-bit stereo: every sample to float,
// Process in place on the interleaved views, back to 16 bits.
std::vector<uint8_t> FloatRoad(CStereoGain& gain, const std::vector<uint8_t>& pcm,
                               const IParamsVariations* variations) {
  // A stereo frame takes 4 bytes, two samples of 2 bytes each, so pcm should hold whole frames;
  // bytes left over would stay 0 in the result.
  const int frames = static_cast<int>(pcm.size() / 4);
  SStereoBlock block(std::vector<float>(2 * static_cast<size_t>(frames)));
  for (size_t i = 0; i < block.buffer.size(); ++i) {
    int16_t sample;
    std::memcpy(&sample, pcm.data() + 2 * i, sizeof sample);
    block.buffer[i] = PCM16ToFloat(sample);
  }
  gain.Process(block.streams, block.streams, frames, variations);
  std::vector<uint8_t> out(pcm.size());
  for (size_t i = 0; i < block.buffer.size(); ++i) {
    const int16_t sample = FloatToPCM16(block.buffer[i]);
    std::memcpy(out.data() + 2 * i, &sample, sizeof sample);
  }
  return out;
}

TEST(TStereoFromMonoFilterTest, StereoGainsSixteenBitPassGivesTheFloatRoadsBytesAndState) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const CFakeVariations unchanged(0, {});
  const CFakeVariations zero(1, {{0.f}});
  const CFakeVariations cut(1, {{-6.0206f}});
  const CFakeVariations boost(1, {{12.f}});
  const CFakeVariations clipping(1, {{60.f}});
  // 380 dB is a factor of 10^(380 / 20) = 1e19, still finite as a float but enough to clip each
  // sample except 0.
  const CFakeVariations huge(1, {{380.f}});
  const CFakeVariations wrongRow(1, {{1.f, 2.f}});
  const CFakeVariations beyondFloats(1, {{1e30f}});
  const CFakeVariations notANumber(1, {{nan}});
  const CFakeVariations infinite(1, {{inf}});
  const CFakeVariations minusInfinite(1, {{-inf}});
  const CFakeVariations* variationCases[] = {nullptr,       &unchanged,  &zero,     &cut,
                                             &boost,        &clipping,   &huge,     &wrongRow,
                                             &beyondFloats, &notANumber, &infinite, &minusInfinite};
  // Every 16-bit value, then odd lengths; the odd lengths start unaligned.
  std::vector<std::vector<uint8_t>> inputs;
  // 65536 samples make 32768 stereo frames, with even values on the left and odd ones on the
  // right.
  inputs.emplace_back(2 * 65536);
  for (int i = 0; i < 65536; ++i) {
    const int16_t sample = static_cast<int16_t>(i - 32768);
    std::memcpy(inputs.back().data() + 2 * i, &sample, sizeof sample);
  }
  for (int frames : {0, 1, 3, 7, 513}) {
    inputs.emplace_back(4 * static_cast<size_t>(frames));
    for (size_t i = 0; i < inputs.back().size(); ++i) inputs.back()[i] = static_cast<uint8_t>(i * 37 + 11);
  }
  for (float startDb : {-20.f, 6.f}) {
    for (const CFakeVariations* variations : variationCases) {
      for (const std::vector<uint8_t>& pcm : inputs) {
        for (bool inPlace : {true, false}) {
          SCOPED_TRACE(testing::Message() << startDb << " dB, " << (variations ? variations->GetCount() : -1)
                                          << " rows, " << pcm.size() / 4 << " frames, in place " << inPlace);
          // Fresh filters for each combination, because Process moves the gain state and both have
          // to start from startDb.
          CStereoGain road;
          CStereoGain pass;
          road.Initialize(44100.0, nullptr, true);
          pass.Initialize(44100.0, nullptr, true);
          road.SetParams(Values({startDb}));
          pass.SetParams(Values({startDb}));
          const std::vector<uint8_t> expected = FloatRoad(road, pcm, variations);
          // One byte on, so the samples sit at odd addresses; a guard behind.
          std::vector<uint8_t> in(pcm.size() + 3, 0x77);
          std::copy(pcm.begin(), pcm.end(), in.begin() + 1);
          std::vector<uint8_t> out(pcm.size() + 3, 0x77);
          uint8_t* target = inPlace ? in.data() + 1 : out.data() + 1;
          const int frames = static_cast<int>(pcm.size() / 4);
          ASSERT_TRUE(pass.ProcessPCM16(in.data() + 1, target, 2, frames, variations));
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), target));
          EXPECT_EQ(0x77, target[pcm.size()]);
          // EXPECT_EQ fails on NaN even when both sides are NaN, so agreement after the NaN row
          // also requires that neither filter keeps NaN as a factor.
          for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(road.GetLeft().GetGainFactor(i), pass.GetLeft().GetGainFactor(i)) << i;
            EXPECT_EQ(road.GetRight().GetGainFactor(i), pass.GetRight().GetGainFactor(i)) << i;
          }
        }
      }
    }
  }
}

TEST(TStereoFromMonoFilterTest, SixteenBitPassLeavesRampsOtherChannelCountsAndOtherFiltersAlone) {
  const CFakeVariations ramp(2, {{-6.f}, {0.01f}});
  const CFakeVariations curve(3, {{-6.f}, {0.01f}, {-0.001f}});
  const CFakeVariations constant(1, {{-6.f}});
  struct SCase {
    const char* name;
    int channels;
    const IParamsVariations* variations;
  };
  // Four channels of 8 frames at 2 bytes a sample take exactly the 64 bytes of the buffers; the
  // other cases need less.
  const SCase cases[] = {
      {"ramp", 2, &ramp}, {"curve", 2, &curve}, {"mono", 1, &constant}, {"more channels", 4, &constant}};
  std::vector<uint8_t> in(64, 0x21);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStereoGain gain;
    gain.Initialize(44100.0, nullptr, true);
    gain.SetParams(Values({12.f}));
    std::vector<uint8_t> out(64, 0x5c);
    // A refusal has to leave no trace: the output keeps 0x5c, the left factor stays at 12 dB
    // although the variations start at -6 dB, and the right factor at index 1 stays 1.
    EXPECT_FALSE(gain.ProcessPCM16(in.data(), out.data(), c.channels, 8, c.variations));
    EXPECT_EQ(std::vector<uint8_t>(64, 0x5c), out);
    EXPECT_EQ(CGain::DecibelsToFactor(12.f), gain.GetLeft().GetGainFactor(0));
    EXPECT_EQ(1.f, gain.GetRight().GetGainFactor(1));
  }
  // A mono filter without a 16-bit pass of its own gives none in stereo either.
  TStereoFromMonoFilter<CSpyFilter> spy;
  std::vector<uint8_t> out(64, 0x5c);
  // Two channels without variations are what the stereo gain accepts, so the refusal here is due
  // to the mono filter inside.
  EXPECT_FALSE(spy.ProcessPCM16(in.data(), out.data(), 2, 8, nullptr));
  EXPECT_EQ(std::vector<uint8_t>(64, 0x5c), out);
}

TEST(TMonoToStereoInfoTest, DoublesTheRangeWithChannelSuffixes) {
  Vexa::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo> mono(3);
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    // The limits differ per description, -1 to 1, -2 to 2 and -3 to 3, which lets the check below
    // tell from which one a copy was made.
    mono.GetVector()[i] =
        CParamInfo(names[i], -1.f - i, Vexa::DataModel::Objects::kParamTypeInteger, 1.f + i, 0.5f, "u");
  }
  struct Case {
    int first;
    int last;
    std::vector<std::string> names;
  };
  // first and last are inclusive, and a last of -1 reaches to the end. The doubled range is
  // written out in full for left, then for right, while entries outside it keep their plain names:
  // 0 to 1 of three gives 3 + 2 = 5 entries, with C last.
  const Case cases[] = {
      {0, -1, {"A (L)", "B (L)", "C (L)", "A (R)", "B (R)", "C (R)"}},
      {1, 1, {"A", "B (L)", "B (R)", "C"}},
      {0, 1, {"A (L)", "B (L)", "A (R)", "B (R)", "C"}},
  };
  for (const Case& test : cases) {
    TMonoToStereoInfo<CParamInfo, IConstParamInfo> stereo;
    stereo.firstDoubled = test.first;
    stereo.lastDoubled = test.last;
    stereo.Build(mono);
    ASSERT_EQ(static_cast<int>(test.names.size()), stereo.GetCount()) << test.first << ".." << test.last;
    for (int i = 0; i < stereo.GetCount(); ++i) {
      const IConstParamInfo& info = *stereo.GetAt(i);
      EXPECT_EQ(test.names[static_cast<size_t>(i)], info.GetName());
      // Every other field is the mono description's.
      const int source = info.GetName()[0] - 'A';
      EXPECT_EQ(-1.f - source, info.GetMin());
      EXPECT_EQ(1.f + source, info.GetMax());
      EXPECT_EQ(0.5f, info.GetDefaultValue());
      EXPECT_STREQ("u", info.GetUnit());
      EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeInteger, info.GetType());
      EXPECT_NE(nullptr, info.GetValueToText());
    }
  }
}

TEST(TMonoToStereoInfoTest, TwoDescriptionsBecomeFourAndRebuildKeepsTheCount) {
  Vexa::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo> mono(2);
  mono.GetVector()[0] = CParamInfo("A");
  mono.GetVector()[1] = CParamInfo("B");
  TMonoToStereoInfo<CParamInfo, IConstParamInfo> stereo(mono);
  ASSERT_EQ(4, stereo.GetCount());
  mono.GetVector()[1].SetName("Z");
  // Build replaces the earlier result rather than adding to it, so the count stays 4 instead of
  // growing to 8, and the new name Z appears in both copies.
  stereo.Build(mono);
  ASSERT_EQ(4, stereo.GetCount());
  const char* names[] = {"A (L)", "Z (L)", "A (R)", "Z (R)"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(names[i], stereo.GetAt(i)->GetName()) << i;
}

}  // namespace
