// The registered plug-in in a graph of the system's filters, driven in
// process: file source -> WAVE parser -> the plug-in -> Sample Grabber
// (buffer callback) -> Null Renderer, at 0 dB. The null renderer holds its
// first sample while paused, as every renderer does; a filter lock held
// across that delivery stopped the stream after the first buffer and hung
// Stop for ever.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CGraphRunner.h"
#include "FilterControl.h"
#include "Product/ProductDefinition.h"
#include "Support/DXFilterSupport.h"
#include "Support/StandardGraphScenarios.h"

namespace {

using namespace DXFilterTest;
using VexaHost::CGraphRunner;

struct SStandardCase {
  const char* name;
  WORD tag;
  WORD bits;
  DWORD rate;
  CGraphRunner::ESource source;
  bool clock;
};

void PrintTo(const SStandardCase& test, std::ostream* out) { *out << test.name; }

class VantrelGainStandardGraphTest : public testing::TestWithParam<SStandardCase>,
                                     protected VexaTest::CStandardGraphScenarios {
 protected:
  void Build(const SStandardCase& test, DWORD frames) {
    ASSERT_EQ("", RegisterVantrelGain());
    m_graph.SetSource(test.source);
    m_graph.SetClock(test.clock);
    CStandardGraphScenarios::Build(MakeWav(test.tag, 2, test.rate, test.bits, frames, 11),
                                   VexaExt::DXPlugin::CLSID_VantrelGain);
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_EQ(S_OK, VexaHost::SetMediaParam(m_graph.Filter(), 1, 0.f, error)) << error;
  }
  void TearDown() override { ReleaseGraph(); }
};

// At 0 dB the grabber's callback gets the input, bit for bit.
TEST_P(VantrelGainStandardGraphTest, PlaysToTheEndBitForBitAtZeroDb) {
  // 2.5 s: more than one buffer also from vxhost's own source (a second each).
  Build(GetParam(), 5 * GetParam().rate / 2);
  if (HasFatalFailure()) return;
  PlaysToTheEndBitForBit();
}

TEST_P(VantrelGainStandardGraphTest, PauseRunStopRunPlaysTheWholeFileAgain) {
  Build(GetParam(), GetParam().rate / 2);
  if (HasFatalFailure()) return;
  PauseRunStopRunPlaysTheWholeFileAgain(true);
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
  StopReturnsAtOnceWhilePausedAndWhileRunning();
}

INSTANTIATE_TEST_SUITE_P(Streams, VantrelGainStandardGraphStopTest, testing::Values(kCases[0], kCases[2]),
                         [](const testing::TestParamInfo<SStandardCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
