// The registered plug-in in a graph of the system's filters, driven in
// process: file source -> WAVE parser -> the plug-in -> Sample Grabber
// (buffer callback) -> Null Renderer, at 0 dB. The null renderer holds its
// first sample while paused, as every renderer does; a filter lock held
// across that delivery stopped the stream after the first buffer and hung
// Stop for ever.
#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>

#include "CGraphRunner.h"
#include "FilterControl.h"
#include "Product/ProductDefinition.h"
#include "Support/DXFilterSupport.h"
#include "Support/Watchdog.h"

namespace {

using namespace DXFilterTest;
using VexaHost::CGraphRunner;
using VexaHost::CWavFile;
using VexaTest::ExpectReturnsWithin;

const DWORD kStreamMs = 20000;
const DWORD kPromptMs = 5000;

std::string Register() {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    const ProcessResult run = RunProcess(L"regsvr32.exe /s \"" + VantrelGainDllPath() + L"\"");
    if (run.exitCode != 0)
      failure = "regsvr32 failed with " + std::to_string(run.exitCode) + ": " + run.output;
  });
  return failure;
}

struct SStandardCase {
  const char* name;
  WORD tag;
  WORD bits;
  DWORD rate;
  CGraphRunner::ESource source;
  bool clock;
};

void PrintTo(const SStandardCase& test, std::ostream* out) { *out << test.name; }

class VantrelGainStandardGraphTest : public testing::TestWithParam<SStandardCase> {
 protected:
  void Build(const SStandardCase& test, DWORD frames) {
    ASSERT_EQ("", Register());
    m_input = MakeWav(test.tag, 2, test.rate, test.bits, frames, 11);
    std::string error;
    ASSERT_TRUE(m_input.Write(m_inPath, error)) << error;
    m_graph.SetSource(test.source);
    m_graph.SetSink(CGraphRunner::ESink::kGrabber);
    m_graph.SetClock(test.clock);
    ASSERT_EQ(S_OK, m_graph.Build(m_inPath, VexaExt::DXPlugin::CLSID_VantrelGain, m_outPath)) << m_graph.Error();
    ASSERT_EQ(S_OK, VexaHost::SetMediaParam(m_graph.Filter(), 1, 0.f, error)) << error;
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
  // At 0 dB the grabber's callback got the input, bit for bit.
  void ExpectOutputEqualsInput() {
    CWavFile output;
    std::string error;
    ASSERT_TRUE(output.Read(m_outPath, error)) << error;
    EXPECT_EQ(2, output.Format().nChannels);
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

TEST_P(VantrelGainStandardGraphTest, PlaysToTheEndBitForBitAtZeroDb) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  RunToEnd();
  if (HasFatalFailure()) return;
  Stop();
  if (HasFatalFailure()) return;
  ExpectOutputEqualsInput();
  EXPECT_GT(m_graph.Grabber()->BufferCount(), 1);
}

TEST_P(VantrelGainStandardGraphTest, PauseRunStopRunPlaysTheWholeFileAgain) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  HRESULT hr = E_FAIL;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Pause", [&] { hr = m_graph.Pause(); });
  ASSERT_TRUE(SUCCEEDED(hr)) << m_graph.Error();
  RunToEnd();
  if (HasFatalFailure()) return;
  Stop();
  if (HasFatalFailure()) return;
  ExpectOutputEqualsInput();
  RunToEnd();
  if (HasFatalFailure()) return;
  Stop();
  if (HasFatalFailure()) return;
  ExpectOutputEqualsInput();
}

const SStandardCase kCases[] = {
    {"Pcm16WithClock", WAVE_FORMAT_PCM, 16, 44100, CGraphRunner::ESource::kWaveParser, true},
    {"Pcm16WithoutClock", WAVE_FORMAT_PCM, 16, 44100, CGraphRunner::ESource::kWaveParser, false},
    // The WAVE parser of Wine offers float only as WAVE_FORMAT_EXTENSIBLE,
    // which the plug-in refuses; vxhost's own source offers format tag 3.
    {"FloatWithClock", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, CGraphRunner::ESource::kOwnSource, true},
    {"FloatWithoutClock", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, CGraphRunner::ESource::kOwnSource, false},
};

INSTANTIATE_TEST_SUITE_P(Streams, VantrelGainStandardGraphTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SStandardCase>& info) {
                           return std::string(info.param.name);
                         });

// With a clock only: without one the stream would end before the stops. The
// float case streams from vxhost's own source, whose Stop waits for its thread.
class VantrelGainStandardGraphStopTest : public VantrelGainStandardGraphTest {};

TEST_P(VantrelGainStandardGraphStopTest, StopReturnsAtOnceWhilePausedAndWhileRunning) {
  // Three seconds on the clock: both stops come in the middle of the stream.
  Build(GetParam(), 3 * GetParam().rate);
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

INSTANTIATE_TEST_SUITE_P(Streams, VantrelGainStandardGraphStopTest, testing::Values(kCases[0], kCases[2]),
                         [](const testing::TestParamInfo<SStandardCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
