// Streaming through the fixture: flushing, end of stream and the states in
// which samples are taken.
#include <gtest/gtest.h>

#include "Support/TestFilters.h"

using namespace VexaTest;

namespace {

// Starts its tests with source, filter and sink connected in 16-bit stereo PCM and running.
// Connecting comes first because pins refuse connections unless stopped. Tests push bytes in with
// the source's Send or the pin's Deliver calls, and judge the result by what the sink recorded:
// its received bytes and its counters.
class StreamingTest : public testing::Test {
 protected:
  void SetUp() override {
    chain.ConnectAll(AudioType(WAVE_FORMAT_PCM, 2, 44100, 16));
    chain.SetState(State_Running);
  }
  CTestChain chain;
};

TEST_F(StreamingTest, SamplesPassThroughUnchanged) {
  ASSERT_EQ(S_OK, chain.source->Send({1, 2, 3, 4}));
  ASSERT_EQ(S_OK, chain.source->Send({5, 6, 7, 8}));
  EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8}), chain.sink->received);
}

TEST_F(StreamingTest, SamplesSentDuringAFlushAreDroppedAndTheFlushReachesDownstream) {
  ASSERT_EQ(S_OK, chain.source->Send({1, 2, 3, 4}));
  ASSERT_EQ(S_OK, chain.source->pin.DeliverBeginFlush());
  EXPECT_TRUE(chain.filter->Input().IsFlushing());
  EXPECT_EQ(1, chain.sink->beginFlushes);
  // A sample dropped by a flush is answered with S_FALSE, which is not a failure. The nines must
  // be missing from the sink's bytes at the end.
  EXPECT_EQ(S_FALSE, chain.source->Send({9, 9, 9, 9}));
  ASSERT_EQ(S_OK, chain.source->pin.DeliverEndFlush());
  EXPECT_EQ(1, chain.sink->endFlushes);
  ASSERT_EQ(S_OK, chain.source->Send({5, 6, 7, 8}));
  EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8}), chain.sink->received);
}

TEST_F(StreamingTest, EndOfStreamIsPassedOnExceptDuringAFlush) {
  ASSERT_EQ(S_OK, chain.source->pin.DeliverBeginFlush());
  // The answer is S_OK even though the call is swallowed, so the sink's counter is what tells the
  // two cases apart.
  EXPECT_EQ(S_OK, chain.source->pin.DeliverEndOfStream());
  EXPECT_EQ(0, chain.sink->endOfStreams);
  ASSERT_EQ(S_OK, chain.source->pin.DeliverEndFlush());
  EXPECT_EQ(S_OK, chain.source->pin.DeliverEndOfStream());
  EXPECT_EQ(1, chain.sink->endOfStreams);
}

TEST_F(StreamingTest, StoppingEndsAFlush) {
  ASSERT_EQ(S_OK, chain.source->pin.DeliverBeginFlush());
  // No end of flush is sent. The stop itself must clear the flushing state, or the sample sent
  // after the restart would be dropped.
  chain.SetState(State_Stopped);
  EXPECT_FALSE(chain.filter->Input().IsFlushing());
  chain.SetState(State_Running);
  EXPECT_EQ(S_OK, chain.source->Send({1, 2, 3, 4}));
  EXPECT_EQ(1, chain.sink->samples);
}

TEST_F(StreamingTest, AStoppedInputRefusesSamplesAndReleasesWaitingBuffers) {
  IMediaSample* sample = nullptr;
  // Taken while still running, because the allocator gives out no buffers after the stop.
  ASSERT_EQ(S_OK, chain.source->pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0));
  // Sink and filter stop, downstream first, while the source keeps running, as happens when a
  // graph is being stopped.
  chain.sink->Stop();
  chain.filter->Stop();
  EXPECT_EQ(VFW_E_WRONG_STATE, chain.filter->Input().Receive(sample));
  // Stopping the input decommitted the shared allocator: upstream gets no more buffers.
  IMediaSample* another = nullptr;
  EXPECT_EQ(VFW_E_NOT_COMMITTED, chain.source->pin.GetDeliveryBuffer(&another, nullptr, nullptr, 0));
  sample->Release();
  EXPECT_EQ(0, chain.sink->samples);
}

TEST_F(StreamingTest, ASampleChangingToARefusedTypeStopsTheStreamUntilAFlush) {
  IMediaSample* sample = nullptr;
  ASSERT_EQ(S_OK, chain.source->pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0));
  // Differs from the connected type in bit depth alone: 24 bits instead of 16.
  const DS::CMediaType refused = AudioType(WAVE_FORMAT_PCM, 2, 44100, 24);
  // SetMediaType takes a non-const pointer, hence the cast.
  ASSERT_EQ(S_OK, sample->SetMediaType(const_cast<DS::CMediaType*>(&refused)));
  EXPECT_EQ(VFW_E_INVALIDMEDIATYPE, chain.filter->Input().Receive(sample));
  sample->Release();
  // The error persists: this sample carries no type change and would be fine by itself, but it is
  // refused too.
  EXPECT_EQ(VFW_E_RUNTIME_ERROR, chain.source->Send({1, 2}));
  // A complete flush clears the error, and the connection's original type is still in force. Of
  // the three samples, just the last one reaches the sink.
  chain.source->pin.DeliverBeginFlush();
  chain.source->pin.DeliverEndFlush();
  EXPECT_EQ(S_OK, chain.source->Send({1, 2}));
  EXPECT_EQ(1, chain.sink->samples);
}

// These calls are part of IPin, so output pins have them as well, but they travel downstream and
// are meant for input pins.
TEST_F(StreamingTest, OutputPinsRefuseStreamCallsFromUpstream) {
  DS::CBaseOutputPin& output = chain.filter->Output();
  EXPECT_EQ(E_UNEXPECTED, output.BeginFlush());
  EXPECT_EQ(E_UNEXPECTED, output.EndFlush());
  EXPECT_EQ(E_UNEXPECTED, output.EndOfStream());
}

TEST_F(StreamingTest, ANewSegmentReachesDownstream) {
  ASSERT_EQ(S_OK, chain.source->pin.DeliverNewSegment(100, 2000, 1.5));
  // Read at the sink's pin, so the three values have passed through the filter, and being
  // different they cannot have been swapped.
  EXPECT_EQ(100, chain.sink->pin.CurrentStartTime());
  EXPECT_EQ(2000, chain.sink->pin.CurrentStopTime());
  EXPECT_EQ(1.5, chain.sink->pin.CurrentRate());
}

}  // namespace
