// The registered fixture in a graph made only of the system's filters: file
// source -> WAVE parser -> the fixture -> Sample Grabber (buffer callback) ->
// Null Renderer. The null renderer holds its first sample while paused, as
// every renderer does, so a filter that kept its lock across a delivery hung
// the graph here after the first buffer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CGraphRunner.h"
#include "CPassThroughFilter.h"
#include "CWavFile.h"
#include "Support/Processes.h"
#include "Support/SdkFixture.h"
#include "Support/TestWavs.h"
#include "Support/Watchdog.h"

using VexaHost::CGraphRunner;
using VexaHost::CWavFile;
using namespace VexaTest;

namespace {

const DWORD kStreamMs = 20000;
const DWORD kPromptMs = 5000;

struct SStandardCase {
  const char* name;
  WORD tag;
  WORD bits;
  DWORD rate;
  bool clock;
};

void PrintTo(const SStandardCase& test, std::ostream* out) { *out << test.name; }

class StandardGraphTest : public testing::TestWithParam<SStandardCase> {
 protected:
  void Build(const SStandardCase& test, DWORD frames) {
    ASSERT_EQ("", RegisterFixture());
    m_input = MakeTestWav(test.tag, 2, test.rate, test.bits, frames);
    std::string error;
    ASSERT_TRUE(m_input.Write(m_inPath, error)) << error;
    m_graph.SetSink(CGraphRunner::ESink::kGrabber);
    m_graph.SetClock(test.clock);
    ASSERT_EQ(S_OK, m_graph.Build(m_inPath, CLSID_PassThroughFixture, m_outPath)) << m_graph.Error();
  }
  void TearDown() override {
    ExpectReturnsWithin(kPromptMs, "releasing the graph", [&] { m_graph.Release(); });
    DeleteFileW(m_inPath.c_str());
    DeleteFileW(m_outPath.c_str());
  }

  void RunToEnd() {
    HRESULT hr = E_FAIL;
    ExpectReturnsWithin(kStreamMs + kPromptMs, "running to the end", [&] { hr = m_graph.RunToEnd(kStreamMs); });
    ASSERT_EQ(S_OK, hr) << m_graph.Error();
  }
  void Stop() {
    HRESULT hr = E_FAIL;
    ExpectReturnsWithin(kPromptMs, "IMediaControl::Stop", [&] { hr = m_graph.Stop(); });
    ASSERT_EQ(S_OK, hr) << m_graph.Error();
  }
  // What the grabber's callback got (written when the graph stopped) is the input.
  void ExpectOutputEqualsInput() {
    CWavFile output;
    std::string error;
    ASSERT_TRUE(output.Read(m_outPath, error)) << error;
    EXPECT_EQ(m_input.Format().nChannels, output.Format().nChannels);
    EXPECT_EQ(m_input.Format().wBitsPerSample, output.Format().wBitsPerSample);
    EXPECT_EQ(VexaHost::SampleKind(m_input.Format(), m_input.FormatLength()),
              VexaHost::SampleKind(output.Format(), output.FormatLength()));
    ASSERT_EQ(m_input.Data().size(), output.Data().size());
    EXPECT_TRUE(m_input.Data() == output.Data()) << "the samples differ";
  }

  CWavFile m_input;
  std::wstring m_inPath = TempFile(L"-in.wav");
  std::wstring m_outPath = TempFile(L"-out.wav");
  CGraphRunner m_graph;
};

TEST_P(StandardGraphTest, PlaysToTheEndBitForBit) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  RunToEnd();
  if (HasFatalFailure()) return;
  Stop();
  if (HasFatalFailure()) return;
  ExpectOutputEqualsInput();
  EXPECT_GT(m_graph.Grabber()->BufferCount(), 1);
}

TEST_P(StandardGraphTest, PauseRunStopRunPlaysTheWholeFileAgain) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  HRESULT hr = E_FAIL;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Pause", [&] { hr = m_graph.Pause(); });
  ASSERT_EQ(S_OK, hr) << m_graph.Error();
  RunToEnd();
  if (HasFatalFailure()) return;
  Stop();
  if (HasFatalFailure()) return;
  ExpectOutputEqualsInput();
  // From Stopped the stream starts again at the beginning.
  RunToEnd();
  if (HasFatalFailure()) return;
  Stop();
  if (HasFatalFailure()) return;
  ExpectOutputEqualsInput();
}

const SStandardCase kCases[] = {
    {"Pcm16WithClock", WAVE_FORMAT_PCM, 16, 44100, true},
    {"Pcm16WithoutClock", WAVE_FORMAT_PCM, 16, 44100, false},
    // The WAVE parser offers float as WAVE_FORMAT_EXTENSIBLE, which the fixture takes.
    {"FloatWithClock", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, true},
    {"FloatWithoutClock", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, false},
};

INSTANTIATE_TEST_SUITE_P(Streams, StandardGraphTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SStandardCase>& info) {
                           return std::string(info.param.name);
                         });

class StandardGraphStopTest : public StandardGraphTest {};

TEST_F(StandardGraphStopTest, StopReturnsAtOnceWhilePausedAndWhileRunning) {
  // Three seconds on the clock: both stops come in the middle of the stream.
  Build({"Pcm16WithClock", WAVE_FORMAT_PCM, 16, 44100, true}, 3 * 44100);
  if (HasFatalFailure()) return;
  HRESULT hr = E_FAIL;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Pause", [&] { hr = m_graph.Pause(); });
  ASSERT_TRUE(SUCCEEDED(hr)) << m_graph.Error();
  // Long enough for the renderer to hold its first sample.
  Sleep(300);
  Stop();
  if (HasFatalFailure()) return;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Run", [&] { hr = m_graph.Run(); });
  ASSERT_EQ(S_OK, hr) << m_graph.Error();
  Sleep(500);
  Stop();
  if (HasFatalFailure()) return;
  EXPECT_GT(m_graph.BytesWritten(), 0u);
  EXPECT_LT(m_graph.BytesWritten(), m_input.Data().size()) << "the stream ended before Stop";
}

}  // namespace
