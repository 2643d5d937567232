// The allocator handshake between an output pin and the input pin it connects to.
#include <gtest/gtest.h>

#include "Support/TestFilters.h"

using namespace VexaTest;

namespace {

DS::CMediaType Pcm16Stereo() { return AudioType(WAVE_FORMAT_PCM, 2, 44100, 16); }

// A failed GetProperties is recorded with EXPECT, so the test goes on with the zeroed structure.
// The allocator is dereferenced unchecked and must not be null.
ALLOCATOR_PROPERTIES PropertiesOf(IMemAllocator* allocator) {
  ALLOCATOR_PROPERTIES properties = {};
  EXPECT_EQ(S_OK, allocator->GetProperties(&properties));
  return properties;
}

TEST(AllocatorTest, TheDownstreamPinsAllocatorIsTakenWhenOffered) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  ASSERT_NE(nullptr, chain.sink->offeredAllocator);
  EXPECT_EQ(chain.sink->offeredAllocator, chain.source->pin.Allocator());
  // Both sides must end up with the same object: the pointer the source pin keeps is the one the
  // sink was notified of.
  EXPECT_EQ(chain.sink->offeredAllocator, chain.sink->notifiedAllocator);
  EXPECT_FALSE(chain.sink->pin.IsReadOnly());
  // One sizing decision is enough here because the first allocator tried was accepted. The refused
  // notification below needs two.
  EXPECT_EQ(1, chain.source->decideCount);
}

TEST(AllocatorTest, TheDownstreamRequirementsAreTheStartingRequest) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  chain.sink->hasRequirements = true;
  // The fields are count, size, alignment and prefix: 4 buffers of 3000 bytes, aligned to 16, with
  // no prefix.
  chain.sink->requirements = {4, 3000, 16, 0};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  EXPECT_EQ(4, chain.source->lastRequest.cBuffers);
  EXPECT_EQ(3000, chain.source->lastRequest.cbBuffer);
  EXPECT_EQ(16, chain.source->lastRequest.cbAlign);
  const ALLOCATOR_PROPERTIES actual = PropertiesOf(chain.source->pin.Allocator());
  EXPECT_EQ(4, actual.cBuffers);
  // Only a lower bound is checked, since an allocator may round the size up. 3000 is no multiple
  // of 16; the next one is 3008.
  EXPECT_GE(actual.cbBuffer, 3000);
}

TEST(AllocatorTest, WithoutRequirementsTheRequestIsEmptyWithAnAlignmentOfOne) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  EXPECT_EQ(0, chain.source->lastRequest.cBuffers);
  EXPECT_EQ(0, chain.source->lastRequest.cbBuffer);
  // One is the neutral alignment, as every address is a multiple of it, while the count and size
  // stay zero for the source to fill in.
  EXPECT_EQ(1, chain.source->lastRequest.cbAlign);
}

TEST(AllocatorTest, AnOwnAllocatorIsMadeAndNotifiedWhenDownstreamOffersNone) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  chain.sink->offersAllocator = false;
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  ASSERT_NE(nullptr, chain.source->pin.Allocator());
  EXPECT_EQ(chain.source->pin.Allocator(), chain.sink->notifiedAllocator);
  EXPECT_EQ(1, chain.source->decideCount);
}

TEST(AllocatorTest, ARefusedNotificationTriesAnOwnAllocatorThenFailsTheConnection) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  chain.sink->notifyAnswer = VFW_E_BADALIGN;
  const DS::CMediaType type = Pcm16Stereo();
  EXPECT_EQ(VFW_E_BADALIGN, ConnectPins(chain.source->pin, chain.sink->pin, &type));
  // The sink gives the same refusal to both attempts, so the source decides sizes twice: once for
  // the offered allocator and once for its own.
  EXPECT_EQ(2, chain.source->decideCount);
  EXPECT_FALSE(chain.sink->pin.IsConnected());
}

TEST(AllocatorTest, BuffersAreHandedOutOnlyWhileTheFilterIsActive) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  IMediaSample* sample = nullptr;
  // Connecting chooses the allocator but does not commit it, so no buffer is available yet.
  EXPECT_EQ(VFW_E_NOT_COMMITTED, chain.source->pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0));

  // The sink is paused before the source, so that it is ready to receive by the time the source
  // can deliver.
  chain.sink->Pause();
  chain.source->Pause();
  ASSERT_EQ(S_OK, chain.source->pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0));
  EXPECT_GE(sample->GetSize(), chain.source->wanted.cbBuffer);
  // The release gives the buffer back to the allocator. A sample kept here would hold it past the
  // stop below.
  sample->Release();
  EXPECT_EQ(S_OK, chain.source->Send({1, 2, 3, 4}));
  EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), chain.sink->received);

  chain.sink->Stop();
  chain.source->Stop();
  EXPECT_EQ(VFW_E_NOT_COMMITTED, chain.source->pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0));
  // The variable still held the address of the sample released earlier, so this shows that the
  // failing call clears its output.
  EXPECT_EQ(nullptr, sample);
}

TEST(AllocatorTest, TheInPlaceFixtureAsksDownstreamForTheUpstreamAllocatorsProperties) {
  CTestChain chain;
  chain.source->wanted = {3, 2048, 4, 0};
  chain.ConnectAll(Pcm16Stereo());
  const ALLOCATOR_PROPERTIES upstream = PropertiesOf(chain.source->pin.Allocator());
  const ALLOCATOR_PROPERTIES downstream = PropertiesOf(chain.filter->Output().Allocator());
  EXPECT_EQ(upstream.cBuffers, downstream.cBuffers);
  EXPECT_EQ(upstream.cbBuffer, downstream.cbBuffer);
  EXPECT_EQ(upstream.cbAlign, downstream.cbAlign);
  // The input pin answers the allocator its upstream pin chose.
  IMemAllocator* inputAllocator = nullptr;
  ASSERT_EQ(S_OK, chain.filter->Input().GetAllocator(&inputAllocator));
  EXPECT_EQ(chain.source->pin.Allocator(), inputAllocator);
  // GetAllocator handed out a counted reference, which has to be given back.
  inputAllocator->Release();
}

TEST(AllocatorTest, DisconnectingReleasesTheAllocator) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  ASSERT_EQ(S_OK, chain.source->pin.Disconnect());
  EXPECT_EQ(nullptr, chain.source->pin.Allocator());
}

}  // namespace
