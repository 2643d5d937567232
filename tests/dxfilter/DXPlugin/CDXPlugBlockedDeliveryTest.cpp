// The DX filter while its streaming thread is blocked downstream: in a
// delivery that a paused renderer holds, or waiting for an output buffer that
// downstream keeps. What a host or a graph calls from its own threads
// meanwhile must return, and Stop must end the wait.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "DXPlugin/CDXPlug.h"
#include "Sdk/Presets/IStaticFilterPreset.h"
#include "Support/CBlockingSink.h"
#include "Support/DXFilterSupport.h"
#include "Support/TestFilters.h"
#include "Support/Watchdog.h"

namespace {

using namespace DXFilterTest;
using VexaTest::CBlockingSink;
using VexaTest::CTestSource;
using VexaTest::ExpectReturnsWithin;

const DWORD kPromptMs = 5000;

class CDXPlugBlockedDeliveryTest : public testing::Test {
 protected:
  // Source (16-bit stereo) -> the filter -> the blocking sink, which takes
  // the source's format (in place) or float (a buffer of the filter's own).
  void Connect(bool inPlace) {
    ASSERT_EQ(S_OK, instance.CreationResult());
    source->offered = {AudioType(WAVE_FORMAT_PCM, 2, 44100, 16)};
    ASSERT_EQ(S_OK, VexaTest::ConnectPins(source->pin, instance.Plug().InputPin()));
    const DS::CMediaType output =
        inPlace ? AudioType(WAVE_FORMAT_PCM, 2, 44100, 16) : AudioType(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
    ASSERT_EQ(S_OK, VexaTest::ConnectPins(instance.Plug().OutputPin(), sink->pin, &output));
  }
  void SetState(FILTER_STATE state) {
    // Downstream first, as a graph does.
    IBaseFilter* filters[] = {sink, instance.Filter(), source};
    for (IBaseFilter* each : filters)
      ASSERT_EQ(S_OK, state == State_Running  ? each->Run(0)
                      : state == State_Paused ? each->Pause()
                                              : each->Stop());
  }
  // Samples of 256 frames, sent one after the other on a streaming thread.
  void Send(int count) {
    sender = std::thread([this, count] {
      const std::vector<BYTE> bytes(1024, 0x11);
      for (int i = 0; i < count; ++i) sent.push_back(source->Send(bytes));
    });
  }
  void TearDown() override {
    ExpectReturnsWithin(kPromptMs, "stopping sink, filter and source", [&] { SetState(State_Stopped); });
    if (sender.joinable()) sender.join();
    for (DS::CBasePin* pin :
         {static_cast<DS::CBasePin*>(&source->pin), static_cast<DS::CBasePin*>(&sink->pin),
          static_cast<DS::CBasePin*>(&instance.Plug().InputPin()),
          static_cast<DS::CBasePin*>(&instance.Plug().OutputPin())})
      pin->Disconnect();
    source->Release();
    sink->Release();
  }

  CPlugInstance instance;
  CTestSource* source = CTestSource::Create();
  CBlockingSink* sink = CBlockingSink::Create();
  std::thread sender;
  std::vector<HRESULT> sent;
};

TEST_F(CDXPlugBlockedDeliveryTest, HostCallsReturnWhileAPausedRendererHoldsTheFirstBuffer) {
  for (const bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "in place" : "own output buffer");
    Connect(inPlace);
    if (HasFatalFailure()) return;
    SetState(State_Paused);
    const int before = sink->Received();
    Send(1);
    ASSERT_TRUE(sink->WaitForReceives(before + 1, kPromptMs)) << "nothing reached the sink";
    ASSERT_EQ(1, sink->Blocked());

    IBaseFilter* filter = instance.Filter();
    struct {
      const char* name;
      std::function<void()> call;
    } const calls[] = {
        {"seeking through the output pin",
         [&] {
           IMediaSeeking* seeking = nullptr;
           ASSERT_EQ(S_OK, instance.Plug().OutputPin().QueryInterface(IID_IMediaSeeking,
                                                                      reinterpret_cast<void**>(&seeking)));
           LONGLONG duration = 0;
           seeking->GetDuration(&duration);
           seeking->Release();
         }},
        {"IPersistStream::Save",
         [&] {
           HRESULT hr = E_FAIL;
           EXPECT_FALSE(SaveState(filter, hr).empty());
           EXPECT_EQ(S_OK, hr);
         }},
        {"IStaticFilterPreset::ApplyPreset",
         [&] {
           auto* presets = instance.Query<VexaExt::Presets::IStaticFilterPreset>(
               VexaExt::Presets::IID_IStaticFilterPreset);
           ASSERT_NE(nullptr, presets);
           EXPECT_EQ(S_OK, presets->ApplyPreset(1));
           presets->Release();
         }},
        {"IMediaParams::SetParam", [&] { EXPECT_EQ(S_OK, instance.SetParam(1, 0.f)); }},
        {"NewSegment", [&] { EXPECT_EQ(S_OK, instance.Plug().InputPin().NewSegment(0, 10000000, 1.0)); }},
        {"Pause", [&] { EXPECT_EQ(S_OK, filter->Pause()); }},
        // A graph that runs its filters upstream first still reaches the renderer.
        {"Run", [&] { EXPECT_EQ(S_OK, filter->Run(0)); }},
    };
    for (const auto& test : calls) ExpectReturnsWithin(kPromptMs, test.name, test.call);
    EXPECT_EQ(1, sink->Blocked());
    ASSERT_EQ(S_OK, sink->Run(0));
    sender.join();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(S_OK, sent[0]);
    ExpectReturnsWithin(kPromptMs, "Stop", [&] { SetState(State_Stopped); });
    for (DS::CBasePin* pin :
         {static_cast<DS::CBasePin*>(&sink->pin), static_cast<DS::CBasePin*>(&instance.Plug().OutputPin()),
          static_cast<DS::CBasePin*>(&source->pin), static_cast<DS::CBasePin*>(&instance.Plug().InputPin())})
      pin->Disconnect();
    sent.clear();
  }
}

TEST_F(CDXPlugBlockedDeliveryTest, AFlushReachesTheRendererThatHoldsTheBuffer) {
  Connect(false);
  if (HasFatalFailure()) return;
  SetState(State_Paused);
  Send(1);
  ASSERT_TRUE(sink->WaitForReceives(1, kPromptMs));
  ExpectReturnsWithin(kPromptMs, "BeginFlush",
                      [&] { EXPECT_EQ(S_OK, instance.Plug().InputPin().BeginFlush()); });
  sender.join();
  ExpectReturnsWithin(kPromptMs, "EndFlush", [&] { EXPECT_EQ(S_OK, instance.Plug().InputPin().EndFlush()); });
  EXPECT_EQ(0, sink->Blocked());
  EXPECT_FALSE(sink->pin.IsFlushing());
}

TEST_F(CDXPlugBlockedDeliveryTest, StopEndsAWaitForAnOutputBufferThatDownstreamKeeps) {
  // The filter's output allocator has two buffers; the sink keeps both, and
  // decommits nothing of the filter's when it stops.
  sink->keepSamples = true;
  sink->sharesAllocator = false;
  Connect(false);
  if (HasFatalFailure()) return;
  SetState(State_Running);
  Send(3);
  ASSERT_TRUE(sink->WaitForReceives(2, kPromptMs));
  // The third buffer waits for one of the two to come back.
  Sleep(200);
  EXPECT_EQ(2, sink->Received());
  ExpectReturnsWithin(kPromptMs, "Stop", [&] {
    EXPECT_EQ(S_OK, sink->Stop());
    EXPECT_EQ(S_OK, instance.Filter()->Stop());
    EXPECT_EQ(S_OK, source->Stop());
  });
  sender.join();
  ASSERT_EQ(3u, sent.size());
  EXPECT_EQ(S_OK, sent[0]);
  EXPECT_EQ(S_OK, sent[1]);
  EXPECT_EQ(2, sink->Received());
}

TEST_F(CDXPlugBlockedDeliveryTest, StopInGraphOrderReturnsWhileADeliveryIsBlocked) {
  sink->holdWhileRunning = true;
  Connect(false);
  if (HasFatalFailure()) return;
  SetState(State_Running);
  Send(1);
  ASSERT_TRUE(sink->WaitForReceives(1, kPromptMs));
  ExpectReturnsWithin(kPromptMs, "Stop", [&] { SetState(State_Stopped); });
  sender.join();
  EXPECT_EQ(VFW_E_WRONG_STATE, instance.Plug().InputPin().CheckStreaming());
}

}  // namespace
