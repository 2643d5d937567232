// Seeking requests on the fixture's output pin reach the pin upstream of its input.
#include <gtest/gtest.h>

#include "Sdk/DirectShow/CPosPassThru.h"
#include "Support/TestFilters.h"

using namespace VexaTest;

namespace {

// The caller owns the returned reference. On failure the EXPECT lets the test go on and null may
// come back, so callers check for it before use.
IMediaSeeking* SeekingOf(IPin* pin) {
  IMediaSeeking* seeking = nullptr;
  EXPECT_EQ(S_OK, pin->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
  return seeking;
}

TEST(PosPassThruTest, RequestsReachTheUpstreamPin) {
  CTestChain chain;
  chain.ConnectAll(AudioType(WAVE_FORMAT_PCM, 2, 44100, 16));
  // Set on the source alone, so reading this value at the filter's output proves that the request
  // went upstream.
  chain.source->seeking.duration = 123456;
  IMediaSeeking* seeking = SeekingOf(&chain.filter->Output());
  ASSERT_NE(nullptr, seeking);
  LONGLONG duration = 0, position = 5000;
  EXPECT_EQ(S_OK, seeking->GetDuration(&duration));
  EXPECT_EQ(123456, duration);
  // Only the start position is set; AM_SEEKING_NoPositioning lets the stop position be null.
  EXPECT_EQ(S_OK, seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                        AM_SEEKING_NoPositioning));
  EXPECT_EQ((std::vector<LONGLONG>{5000}), chain.source->seeking.positionsSet);
  // Through two pass-throughs: the sink's own, upstream to the fixture's.
  IUnknown* sinkSide = nullptr;
  // Created without an outer object and tied to the sink's input pin. A request goes from there to
  // the fixture's output pin, whose own pass-through sends it on to the source.
  ASSERT_EQ(S_OK, DS::CreatePosPassThru(nullptr, &chain.sink->pin, &sinkSide));
  IMediaSeeking* sinkSeeking = nullptr;
  ASSERT_EQ(S_OK, sinkSide->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&sinkSeeking)));
  position = 42;
  EXPECT_EQ(S_OK, sinkSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, 0));
  // The earlier 5000 is still in the list, so 42 arrived exactly once.
  EXPECT_EQ((std::vector<LONGLONG>{5000, 42}), chain.source->seeking.positionsSet);
  sinkSeeking->Release();
  sinkSide->Release();
  seeking->Release();
}

TEST(PosPassThruTest, AnUnconnectedInputOrAnUpstreamWithoutTheInterfaceAnswersAnError) {
  CTestChain chain;
  // The interface is there before anything is connected; the missing connection shows when a
  // method is called.
  IMediaSeeking* seeking = SeekingOf(&chain.filter->Output());
  ASSERT_NE(nullptr, seeking);
  LONGLONG duration = 0;
  EXPECT_EQ(VFW_E_NOT_CONNECTED, seeking->GetDuration(&duration));
  chain.ConnectAll(AudioType(WAVE_FORMAT_PCM, 2, 44100, 16));
  // The test source has no IMediaPosition.
  IMediaPosition* position = nullptr;
  // The query succeeds although the source cannot serve it, because the pass-through answers for
  // itself. The lack shows as E_NOTIMPL from the call.
  ASSERT_EQ(S_OK,
            chain.filter->Output().QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&position)));
  REFTIME length = 0;
  EXPECT_EQ(E_NOTIMPL, position->get_Duration(&length));
  position->Release();
  seeking->Release();
}

TEST(PosPassThruTest, ThePassThroughIsPartOfThePinsIdentity) {
  CTestChain chain;
  IMediaSeeking* seeking = SeekingOf(&chain.filter->Output());
  ASSERT_NE(nullptr, seeking);
  IPin* pin = nullptr;
  // COM identity has to hold both ways: the pin leads to the seeking interface, and that leads
  // back to the same pin.
  ASSERT_EQ(S_OK, seeking->QueryInterface(IID_IPin, reinterpret_cast<void**>(&pin)));
  EXPECT_EQ(static_cast<IPin*>(&chain.filter->Output()), pin);
  pin->Release();
  // Its references are the filter's.
  const ULONG before = chain.filter->AddRef();
  chain.filter->Release();
  seeking->Release();
  const ULONG after = chain.filter->AddRef();
  chain.filter->Release();
  // Releasing the seeking interface lowered the filter's count by one, so holding that interface
  // alone keeps the filter alive.
  EXPECT_EQ(before, after + 1);
}

}  // namespace
