// The fixture while a delivery of its streaming thread is blocked downstream,
// as it is whenever a paused renderer holds its first sample: the calls a
// graph makes from its own thread meanwhile must return, and so must Stop.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "CPassThroughFilter.h"
#include "Support/CBlockingSink.h"
#include "Support/TestFilters.h"
#include "Support/Watchdog.h"

using namespace VexaTest;

namespace {

const DWORD kPromptMs = 5000;

class BlockedDeliveryTest : public testing::Test {
 protected:
  void SetUp() override {
    HRESULT hr = S_OK;
    filter = static_cast<CPassThroughFilter*>(CPassThroughFilter::CreateInstance(nullptr, &hr));
    filter->NonDelegatingAddRef();
    source->offered = {AudioType(WAVE_FORMAT_PCM, 2, 44100, 16)};
    ASSERT_EQ(S_OK, ConnectPins(source->pin, filter->Input()));
    ASSERT_EQ(S_OK, ConnectPins(filter->Output(), sink->pin));
  }
  void TearDown() override {
    // A graph stops downstream first; that lets a blocked delivery return.
    ExpectReturnsWithin(kPromptMs, "stopping sink, filter and source", [&] {
      sink->Stop();
      filter->Stop();
      source->Stop();
    });
    if (sender.joinable()) sender.join();
    for (DS::CBaseFilter* each :
         {static_cast<DS::CBaseFilter*>(source), static_cast<DS::CBaseFilter*>(filter),
          static_cast<DS::CBaseFilter*>(sink)}) {
      for (int i = 0; i < each->GetPinCount(); ++i) each->GetPin(i)->Disconnect();
    }
    source->Release();
    filter->Release();
    sink->Release();
  }

  // Every filter paused (or running), downstream first; then one sample sent
  // on a streaming thread of its own, which the sink holds.
  void BlockADelivery(FILTER_STATE state) {
    for (DS::CBaseFilter* each : {static_cast<DS::CBaseFilter*>(sink), static_cast<DS::CBaseFilter*>(filter),
                                  static_cast<DS::CBaseFilter*>(source)})
      ASSERT_EQ(S_OK, state == State_Running ? each->Run(0) : each->Pause());
    const int before = sink->Received();
    sender = std::thread([this] { sent = source->Send({1, 2, 3, 4}); });
    ASSERT_TRUE(sink->WaitForReceives(before + 1, kPromptMs)) << "the sample never reached the sink";
    ASSERT_EQ(1, sink->Blocked());
  }

  CTestSource* source = CTestSource::Create();
  CPassThroughFilter* filter = nullptr;
  CBlockingSink* sink = CBlockingSink::Create();
  std::thread sender;
  HRESULT sent = E_FAIL;
};

TEST_F(BlockedDeliveryTest, GraphCallsReturnWhileAPausedRendererHoldsTheFirstSample) {
  BlockADelivery(State_Paused);
  if (HasFatalFailure()) return;
  struct {
    const char* name;
    std::function<void()> call;
  } const calls[] = {
      // What the graph asks while it waits for its renderers to complete the pause.
      {"GetState",
       [&] {
         FILTER_STATE state = State_Stopped;
         EXPECT_EQ(S_OK, filter->GetState(0, &state));
         EXPECT_EQ(State_Paused, state);
       }},
      {"seeking through the output pin",
       [&] {
         IMediaSeeking* seeking = nullptr;
         ASSERT_EQ(S_OK,
                   filter->Output().QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
         LONGLONG duration = 0;
         seeking->GetDuration(&duration);
         seeking->Release();
       }},
      {"FindPin",
       [&] {
         IPin* pin = nullptr;
         EXPECT_EQ(S_OK, filter->FindPin(L"Output", &pin));
         if (pin) pin->Release();
       }},
      {"NewSegment", [&] { EXPECT_EQ(S_OK, filter->Input().NewSegment(0, 10000000, 1.0)); }},
      // A graph that runs its filters upstream first still reaches the renderer.
      {"Run", [&] { EXPECT_EQ(S_OK, filter->Run(0)); }},
  };
  for (const auto& test : calls) ExpectReturnsWithin(kPromptMs, test.name, test.call);
  EXPECT_EQ(1, sink->Blocked());
  ASSERT_EQ(S_OK, sink->Run(0));
  sender.join();
  EXPECT_EQ(S_OK, sent);
  EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), sink->Data());
}

TEST_F(BlockedDeliveryTest, AFlushReachesTheRendererThatHoldsTheSample) {
  BlockADelivery(State_Paused);
  if (HasFatalFailure()) return;
  ExpectReturnsWithin(kPromptMs, "BeginFlush", [&] { EXPECT_EQ(S_OK, filter->Input().BeginFlush()); });
  sender.join();
  EXPECT_EQ(0, sink->Blocked());
  ExpectReturnsWithin(kPromptMs, "EndFlush", [&] { EXPECT_EQ(S_OK, filter->Input().EndFlush()); });
  EXPECT_FALSE(sink->pin.IsFlushing());
}

TEST_F(BlockedDeliveryTest, StopInGraphOrderReturnsWhileADeliveryIsBlocked) {
  for (const FILTER_STATE state : {State_Paused, State_Running}) {
    SCOPED_TRACE(state);
    sink->holdWhileRunning = true;
    BlockADelivery(state);
    if (HasFatalFailure()) return;
    ExpectReturnsWithin(kPromptMs, "Stop", [&] {
      EXPECT_EQ(S_OK, sink->Stop());
      EXPECT_EQ(S_OK, filter->Stop());
      EXPECT_EQ(S_OK, source->Stop());
    });
    sender.join();
    EXPECT_EQ(S_OK, sent);
    // Stopped, the fixture takes nothing more.
    EXPECT_EQ(VFW_E_WRONG_STATE, filter->Input().CheckStreaming());
  }
  EXPECT_EQ(2, sink->Received());
}

}  // namespace
