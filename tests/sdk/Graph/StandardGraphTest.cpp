// The registered fixture in a graph made only of the system's filters: file
// source -> WAVE parser -> the fixture -> Sample Grabber (buffer callback) ->
// Null Renderer (see CStandardGraphScenarios).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CGraphRunner.h"
#include "CPassThroughFilter.h"
#include "CWavFile.h"
#include "Support/Processes.h"
#include "Support/SdkFixture.h"
#include "Support/StandardGraphScenarios.h"
#include "Support/TestWavs.h"
#include "Support/Watchdog.h"

using VexaHost::CGraphRunner;
using VexaHost::CWavFile;
using namespace VexaTest;

namespace {

struct SStandardCase {
  const char* name;
  WORD tag;
  WORD bits;
  DWORD rate;
  bool clock;
};

void PrintTo(const SStandardCase& test, std::ostream* out) { *out << test.name; }

class StandardGraphTest : public testing::TestWithParam<SStandardCase>, protected CStandardGraphScenarios {
 protected:
  void Build(const SStandardCase& test, DWORD frames) {
    ASSERT_EQ("", RegisterFixture());
    m_graph.SetClock(test.clock);
    CStandardGraphScenarios::Build(MakeTestWav(test.tag, 2, test.rate, test.bits, frames),
                                   CLSID_PassThroughFixture);
  }
  void TearDown() override { ReleaseGraph(); }
};

TEST_P(StandardGraphTest, PlaysToTheEndBitForBit) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  PlaysToTheEndBitForBit();
}

TEST_P(StandardGraphTest, PauseRunStopRunPlaysTheWholeFileAgain) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  PauseRunStopRunPlaysTheWholeFileAgain(false);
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
  StopReturnsAtOnceWhilePausedAndWhileRunning();
}

}  // namespace
