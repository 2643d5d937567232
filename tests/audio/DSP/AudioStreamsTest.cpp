/*
 * Checks the audio streams and the routines that copy and clear them. A CAudioStream is a view of
 * a buffer owned by the caller, in which frame k lies at channelOffset + k * stride; a
 * CDynamicAudioStream owns its samples, and an empty stream reads as silence without a buffer. The
 * copy and clear routines work on the common interface, so these kinds can be mixed as source and
 * target. Most tests fill a small array, run one routine and compare the whole array, so that
 * samples between the strides are checked as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Audio/DSP/AudioStreamRoutines.h"
#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CDynamicAudioStream.h"
#include "Audio/DSP/CEmptyStream.h"

using namespace Vexa::Audio::DSP;

namespace {

TEST(AudioStreamsTest, LengthCountsFramesOfTheStreamsChannel) {
  struct Case {
    int bufferLength;
    int stride;
    int length;
  };
  // The length is bufferLength / stride rounded down, so 11 samples at stride 2 hold 5 frames.
  // Stride 0 yields the buffer length instead of a division by zero, and a negative stride yields
  // 0.
  const Case cases[] = {{10, 2, 5}, {10, 1, 10}, {10, 0, 10}, {11, 2, 5}, {0, 2, 0}, {10, -2, 0}};
  for (const Case& test : cases) {
    float buffer[16] = {};
    CAudioStream stream(buffer, 0, test.bufferLength, test.stride);
    EXPECT_EQ(test.length, stream.GetLength()) << test.bufferLength << "/" << test.stride;
  }
}

// One interleaved buffer of 1 or 2 channels read and written through one
// view per channel: frame k of channel c is buffer[k * channels + c].
TEST(AudioStreamsTest, ChannelViewsDeinterleaveAndInterleaveTheBuffer) {
  for (int channels = 1; channels <= 2; ++channels) {
    const int frames = 5;
    std::vector<float> buffer(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<float>(i);
    CAudioStream views[2];
    // Both elements are copies of one prototype and need storage of their own. Sharing it would
    // let channel 1 overwrite channel 0 before the copy back.
    std::vector<CDynamicAudioStream> split(2, CDynamicAudioStream(frames));
    for (int c = 0; c < channels; ++c) {
      views[c].data = buffer.data();
      views[c].channelOffset = c;
      views[c].stride = channels;
      // Counts the samples of all channels together, without subtracting the offset: 2 channels of
      // 5 frames give 10, and 10 / 2 = 5 frames per view.
      views[c].bufferLength = channels * frames;
      ASSERT_EQ(frames, views[c].GetLength());
      CopyAudioStream(views[c], split[static_cast<size_t>(c)], frames);
      for (int k = 0; k < frames; ++k) {
        EXPECT_EQ(static_cast<float>(k * channels + c), split[static_cast<size_t>(c)].GetData()[k])
            << channels << " channels, channel " << c << " frame " << k;
      }
    }
    // Back into a cleared buffer through the same views.
    std::fill(buffer.begin(), buffer.end(), -1.f);
    for (int c = 0; c < channels; ++c) CopyAudioStream(split[static_cast<size_t>(c)], views[c], frames);
    for (size_t i = 0; i < buffer.size(); ++i) EXPECT_EQ(static_cast<float>(i), buffer[i]) << channels;
  }
}

TEST(AudioStreamsTest, StreamVectorsHoldWhatTheyWereBuiltWith) {
  CAudioStream array[3];
  const CAudioStreams streams(array, 3);
  EXPECT_EQ(3, streams.GetCount());
  EXPECT_EQ(&array[2], streams.GetAt(2));
  // A null array counts as empty whatever count is passed with it.
  EXPECT_EQ(0, CAudioStreams(nullptr, 3).GetCount());

  CDynamicAudioStream one(4);
  const CAudioStreamToStreams single(static_cast<IAudioStream*>(&one));
  EXPECT_EQ(1, single.GetCount());
  EXPECT_EQ(&one, single.GetAt(0));
  // With a single stream the index is not looked at, so one stream can serve several channels.
  EXPECT_EQ(&one, single.GetAt(1));
  EXPECT_EQ(0, CAudioStreamToStreams(static_cast<IAudioStream*>(nullptr)).GetCount());
}

TEST(AudioStreamsTest, EmptyStreamsReadSilenceAndCannotBeWritten) {
  CEmptyStreams silence(3, 64);
  ASSERT_EQ(3, silence.GetCount());
  IAudioStream& stream = *silence.GetAt(2);
  EXPECT_EQ(64, stream.GetLength());
  EXPECT_EQ(0, stream.GetStride());
  // A writer gets no address at all, while a const reader gets a pointer to one zero. Stride 0
  // keeps each index on that zero: 63 * 0 = 0.
  EXPECT_EQ(nullptr, stream.GetData());
  // The const reference selects the reading overload of GetData; called on stream itself it would
  // return null.
  const IAudioStream& readable = stream;
  EXPECT_EQ(0.f, readable.GetData()[63 * readable.GetStride()]);
  ClearAudioStream(stream);
  // Clearing had to cope with the null address, and the zero that readers see is unchanged.
  EXPECT_EQ(0.f, silence.stream.zero);
  // A negative count is taken as no streams.
  EXPECT_EQ(0, CEmptyStreams(-1, 64).GetCount());
}

TEST(AudioStreamsTest, CopyFromSilenceClearsExactlyNSamples) {
  float buffer[6] = {1, 2, 3, 4, 5, 6};
  CAudioStream target(buffer, 1, 6, 2);  // samples 2, 4, 6
  // Source and target both have 3 frames, but the count of 2 decides: indices 1 and 3 are cleared
  // and index 5 keeps its 6.
  CopyAudioStream(CEmptyStream(3), target, 2);
  const float expected[6] = {1, 0, 3, 0, 5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], buffer[i]) << i;
}

TEST(AudioStreamsTest, CopyBetweenViewsOfOneBufferWithOtherStridesCopies) {
  float buffer[6] = {10, 11, 12, 13, 14, 15};
  CAudioStream everyOther(buffer, 0, 6, 2);
  CAudioStream contiguous(buffer, 0, 3, 1);
  // Reads indices 0, 2, 4 and writes 0, 1, 2. Going forward, frame k is written at k and read at
  // 2k, so no sample is overwritten before it has been read. Equal data pointers alone must not be
  // taken for the same view.
  CopyAudioStream(everyOther, contiguous, 3);
  const float expected[6] = {10, 12, 14, 13, 14, 15};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], buffer[i]) << i;

  // The same view as source and target leaves everything in place.
  CopyAudioStream(contiguous, contiguous, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], buffer[i]) << i;
}

TEST(AudioStreamsTest, CopyStreamsStopsAtTheShorterVector) {
  CDynamicAudioStream sources[2] = {CDynamicAudioStream(2), CDynamicAudioStream(2)};
  sources[0].GetData()[0] = 1.f;
  sources[0].GetData()[1] = 2.f;
  sources[1].GetData()[0] = 3.f;
  sources[1].GetData()[1] = 4.f;
  float buffer[4] = {-1, -1, -1, -1};
  CAudioStream targets[2] = {CAudioStream(buffer, 0, 2, 1), CAudioStream(buffer, 2, 2, 1)};
  // CAudioStreams takes an array of CAudioStream, so the dynamic streams are wrapped in views of
  // their storage.
  CAudioStream sourceViews[2] = {CAudioStream(sources[0].GetData(), 0, 2, 1),
                                 CAudioStream(sources[1].GetData(), 0, 2, 1)};
  CAudioStreams two(sourceViews, 2);
  CAudioStreams one(targets, 1);
  // Two sources meet one target, so only the first pair is copied and the last two samples keep
  // their -1.
  CopyAudioStreams(two, one, 2);
  const float expected[4] = {1, 2, -1, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], buffer[i]) << i;
}

TEST(AudioStreamsTest, ClearWritesTheWholeStreamAtItsStride) {
  float buffer[6] = {1, 2, 3, 4, 5, 6};
  CAudioStream right(buffer, 1, 6, 2);
  CAudioStreams streams(&right, 1);
  // No count is passed; the stream's own length, 6 / 2 = 3, sets the extent, and indices 1, 3 and
  // 5 become 0.
  ClearAudioStreams(streams);
  const float expected[6] = {1, 0, 3, 0, 5, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], buffer[i]) << i;
}

// The bypass manager resizes its scratch streams every block: shorter and
// longer blocks within the largest seen must not reallocate.
TEST(AudioStreamsTest, DynamicStreamKeepsItsStorageAcrossBlockSizes) {
  CDynamicAudioStream stream;
  stream.SetLength(512);
  // Taken at the largest length. Returning to 512 after 64 must give the same address, so
  // shrinking may change the length but not release storage.
  const float* storage = stream.GetData();
  stream.SetLength(64);
  EXPECT_EQ(64, stream.GetLength());
  stream.SetLength(512);
  EXPECT_EQ(storage, stream.GetData());
  EXPECT_EQ(1, stream.GetStride());
}

TEST(AudioStreamsTest, DynamicStreamAssignmentTakesLengthAndSamples) {
  CDynamicAudioStream source(3);
  for (int k = 0; k < 3; ++k) source.GetData()[k] = static_cast<float>(k + 1);
  CDynamicAudioStream target(7);
  // The target is longer than the source, so its length has to shrink to 3 and not stay at 7.
  target = source;
  ASSERT_EQ(3, target.GetLength());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(static_cast<float>(k + 1), target.GetData()[k]);
  // Different addresses show that the samples were copied, so later writes to one stream do not
  // reach the other.
  EXPECT_NE(source.GetData(), target.GetData());
}

}  // namespace
