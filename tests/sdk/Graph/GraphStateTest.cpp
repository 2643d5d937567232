// The registered fixture in a graph of the system's filter graph manager,
// driven in process: state changes, re-runs, seeking and module unloading.
#include <gtest/gtest.h>

#include "CGraphRunner.h"
#include "CPassThroughFilter.h"
#include "CWavFile.h"
#include "Support/Processes.h"
#include "Support/SdkFixture.h"
#include "Support/TestWavs.h"

using VexaHost::CGraphRunner;
using VexaHost::CWavFile;
using namespace VexaTest;

namespace {

const DWORD kTimeoutMs = 20000;

class FixtureGraphTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ("", RegisterFixture());
    m_input = MakeTestWav(WAVE_FORMAT_PCM, 2, 44100, 16, 20000);
    std::string error;
    ASSERT_TRUE(m_input.Write(m_inPath, error)) << error;
    ASSERT_EQ(S_OK, m_graph.Build(m_inPath, CLSID_PassThroughFixture, m_outPath)) << m_graph.Error();
  }
  void TearDown() override {
    m_graph.Release();
    DeleteFileW(m_inPath.c_str());
    DeleteFileW(m_outPath.c_str());
  }

  FILTER_STATE FixtureState() {
    FILTER_STATE state = State_Stopped;
    EXPECT_EQ(S_OK, m_graph.Filter()->GetState(0, &state));
    return state;
  }
  // The output file must hold exactly the input's samples (read once the sink closed it).
  void ExpectOutputEqualsInput() {
    CWavFile output;
    std::string error;
    ASSERT_TRUE(output.Read(m_outPath, error)) << error;
    ASSERT_EQ(m_input.Data().size(), output.Data().size());
    EXPECT_TRUE(m_input.Data() == output.Data());
  }

  CWavFile m_input;
  std::wstring m_inPath = TempFile(L"-in.wav");
  std::wstring m_outPath = TempFile(L"-out.wav");
  CGraphRunner m_graph;
};

TEST_F(FixtureGraphTest, RunningAgainAfterStopStreamsTheWholeFileAgain) {
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(S_OK, m_graph.RunToEnd(kTimeoutMs)) << m_graph.Error();
    EXPECT_EQ(State_Running, FixtureState());
    ASSERT_EQ(S_OK, m_graph.Stop()) << m_graph.Error();
    EXPECT_EQ(State_Stopped, FixtureState());
    ExpectOutputEqualsInput();
  }
}

TEST_F(FixtureGraphTest, PausingAndResumingKeepTheStreamWhole) {
  ASSERT_EQ(S_OK, m_graph.Pause()) << m_graph.Error();
  EXPECT_EQ(State_Paused, FixtureState());
  ASSERT_EQ(S_OK, m_graph.RunToEnd(kTimeoutMs)) << m_graph.Error();
  ASSERT_EQ(S_OK, m_graph.Pause()) << m_graph.Error();
  EXPECT_EQ(State_Paused, FixtureState());
  // The stream has ended: running again completes at once, with nothing more written.
  ASSERT_EQ(S_OK, m_graph.RunToEnd(kTimeoutMs)) << m_graph.Error();
  ASSERT_EQ(S_OK, m_graph.Stop()) << m_graph.Error();
  ExpectOutputEqualsInput();
}

TEST_F(FixtureGraphTest, SeekingToTheStartFlushesThroughTheFilterAndReplays) {
  ASSERT_EQ(S_OK, m_graph.RunToEnd(kTimeoutMs)) << m_graph.Error();
  // The graph seeks through the sink's pass-through, then the fixture's output pin's.
  ASSERT_EQ(S_OK, m_graph.Rewind()) << m_graph.Error();
  ASSERT_EQ(S_OK, m_graph.WaitForCompletion(kTimeoutMs)) << m_graph.Error();
  EXPECT_GE(m_graph.Sink()->FlushCount(), 1);
  EXPECT_EQ(2 * m_input.Data().size(), m_graph.Sink()->BytesWritten());
}

TEST_F(FixtureGraphTest, ModuleCanUnloadRightAfterTheGraphIsReleased) {
  ASSERT_EQ(S_OK, m_graph.RunToEnd(kTimeoutMs)) << m_graph.Error();
  HMODULE module = GetModuleHandleW(L"vexa_passthrough_fixture.dll");
  ASSERT_NE(nullptr, module) << "the graph did not load the fixture DLL";
  auto canUnloadNow = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "DllCanUnloadNow")));
  ASSERT_NE(nullptr, canUnloadNow);
  EXPECT_EQ(S_FALSE, canUnloadNow());
  m_graph.Release();
  EXPECT_EQ(S_OK, canUnloadNow());
}

}  // namespace

namespace {

TEST_F(FixtureGraphTest, AStartThatFailsHalfWayLeavesTheGraphReleasable) {
  // Holding the output file shut makes the sink fail when the graph starts it,
  // after the graph manager may already have paused the filters upstream.
  HANDLE lock = CreateFileW(m_outPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, lock);
  EXPECT_TRUE(FAILED(m_graph.Run()));
  EXPECT_EQ(State_Stopped, FixtureState());
  CloseHandle(lock);
  m_graph.Release();  // would loop forever inside the graph manager with a paused filter left
}

}  // namespace
