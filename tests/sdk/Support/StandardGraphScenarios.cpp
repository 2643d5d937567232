/*
 * Plays a WAVE file through a filter graph and checks both timing and content. Build writes the
 * input to a temporary file and connects the graph; the scenarios then drive it, with each control
 * call under a time limit and a label that names it. The output file is compared only after Stop.
 * A failed ASSERT leaves only the helper it stands in, so the scenarios test HasFatalFailure
 * before they go on.
 */
#include "Support/StandardGraphScenarios.h"

#include <gtest/gtest.h>

#include "Support/Processes.h"
#include "Support/Watchdog.h"

namespace VexaTest {

using VexaHost::CGraphRunner;
using VexaHost::CWavFile;

// Definitions for the constants the class initialises; before C++17 they are needed when one is
// bound to a reference.
const DWORD CStandardGraphScenarios::kStreamMs;
const DWORD CStandardGraphScenarios::kPromptMs;

void CStandardGraphScenarios::Build(const CWavFile& input, REFCLSID filter) {
  m_input = input;
  m_inPath = TempFile(L"-in.wav");
  m_outPath = TempFile(L"-out.wav");
  std::string error;
  ASSERT_TRUE(m_input.Write(m_inPath, error)) << error;
  m_graph.SetSink(CGraphRunner::ESink::kGrabber);
  ASSERT_EQ(S_OK, m_graph.Build(m_inPath, filter, m_outPath)) << m_graph.Error();
}

void CStandardGraphScenarios::ReleaseGraph() {
  ExpectReturnsWithin(kPromptMs, "releasing the graph", [&] { m_graph.Release(); });
  // An empty path means that Build never got as far as choosing one.
  if (!m_inPath.empty()) DeleteFileW(m_inPath.c_str());
  if (!m_outPath.empty()) DeleteFileW(m_outPath.c_str());
}

void CStandardGraphScenarios::RunToEnd() {
  HRESULT hr = E_FAIL;
  // The runner is given 20000 ms and the outer limit is 20000 + 5000 = 25000 ms, so the runner's
  // own answer can come first.
  ExpectReturnsWithin(kStreamMs + kPromptMs, "running to the end", [&] { hr = m_graph.RunToEnd(kStreamMs); });
  ASSERT_EQ(S_OK, hr) << m_graph.Error();
}

void CStandardGraphScenarios::Stop() {
  HRESULT hr = E_FAIL;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Stop", [&] { hr = m_graph.Stop(); });
  ASSERT_EQ(S_OK, hr) << m_graph.Error();
}

void CStandardGraphScenarios::ExpectOutputEqualsInput() {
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

void CStandardGraphScenarios::PlaysToTheEndBitForBit() {
  RunToEnd();
  if (testing::Test::HasFatalFailure()) return;
  Stop();
  if (testing::Test::HasFatalFailure()) return;
  ExpectOutputEqualsInput();
  EXPECT_GT(m_graph.Grabber()->BufferCount(), 1);
}

void CStandardGraphScenarios::PauseRunStopRunPlaysTheWholeFileAgain(bool pauseMayBePending) {
  HRESULT hr = E_FAIL;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Pause", [&] { hr = m_graph.Pause(); });
  if (pauseMayBePending) {
    ASSERT_TRUE(SUCCEEDED(hr)) << m_graph.Error();
  } else {
    ASSERT_EQ(S_OK, hr) << m_graph.Error();
  }
  RunToEnd();
  if (testing::Test::HasFatalFailure()) return;
  Stop();
  if (testing::Test::HasFatalFailure()) return;
  ExpectOutputEqualsInput();
  // The second run starts from Stopped without a Pause and is compared with the whole input again,
  // so a stream resumed in the middle would show as a size mismatch.
  RunToEnd();
  if (testing::Test::HasFatalFailure()) return;
  Stop();
  if (testing::Test::HasFatalFailure()) return;
  ExpectOutputEqualsInput();
}

void CStandardGraphScenarios::StopReturnsAtOnceWhilePausedAndWhileRunning() {
  HRESULT hr = E_FAIL;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Pause", [&] { hr = m_graph.Pause(); });
  ASSERT_TRUE(SUCCEEDED(hr)) << m_graph.Error();
  // Long enough for the renderer to hold its first sample.
  Sleep(300);
  Stop();
  if (testing::Test::HasFatalFailure()) return;
  ExpectReturnsWithin(kPromptMs, "IMediaControl::Run", [&] { hr = m_graph.Run(); });
  ASSERT_EQ(S_OK, hr) << m_graph.Error();
  // Three seconds of 16-bit stereo at 44100 Hz are 529200 bytes; after half a second about 88200
  // are due on the clock, so Stop finds the stream partly written.
  Sleep(500);
  Stop();
  if (testing::Test::HasFatalFailure()) return;
  EXPECT_GT(m_graph.BytesWritten(), 0u);
  EXPECT_LT(m_graph.BytesWritten(), m_input.Data().size()) << "the stream ended before Stop";
}

}  // namespace VexaTest
