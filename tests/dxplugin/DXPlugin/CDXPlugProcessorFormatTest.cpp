/*
 * Checks which wave formats a processor takes, alone and in pairs, and which format it offers
 * itself. The checks here run on a processor that was never started, so they depend on the
 * filter's channel needs and on the format's own fields. A CListFilter built with (0, 0) stands
 * for a filter that sets no channel count, and StereoGain for one that insists on two channels.
 * Refusals are expected as VFW_E_TYPE_NOT_ACCEPTED, and a null format gives E_POINTER.
 */
#include <gtest/gtest.h>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "DXPlugin/CDXPlugProcessor.h"
#include "dxplugin/Support/DXStreamSupport.h"

namespace {

using namespace DXTest;
using StereoGain = Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>;

// Changes the block align alone and leaves the other fields as they were, so the format
// contradicts itself.
WAVEFORMATEX WithBlockAlign(WAVEFORMATEX format, WORD blockAlign) {
  format.nBlockAlign = blockAlign;
  return format;
}

WAVEFORMATEX WithRate(WAVEFORMATEX format, DWORD rate) {
  format.nSamplesPerSec = rate;
  return format;
}

TEST(CDXPlugProcessorFormats, OnlyFormatsTheStreamsCanCarryAreAccepted) {
  struct Case {
    const char* what;
    WAVEFORMATEX format;
    HRESULT stereoFilter;
    HRESULT filterWithoutAudio;
  };
  const HRESULT refused = VFW_E_TYPE_NOT_ACCEPTED;
  // Only mono tells the two filters apart. A 16-bit stereo frame takes 2 * 2 = 4 bytes, so a block
  // align of 2 is refused even though it is not zero.
  const Case cases[] = {
      {"16-bit stereo", Pcm(2, 44100, 16), S_OK, S_OK},
      {"8-bit stereo", Pcm(2, 44100, 8), S_OK, S_OK},
      {"float stereo", Float(2, 48000), S_OK, S_OK},
      {"extensible 16-bit", Format(WAVE_FORMAT_EXTENSIBLE, 2, 44100, 16), S_OK, S_OK},
      {"mono against a stereo filter", Pcm(1, 44100, 16), refused, S_OK},
      {"three channels", Pcm(3, 44100, 16), refused, refused},
      {"no channel", Pcm(0, 44100, 16), refused, refused},
      {"no sample rate", WithRate(Pcm(2, 44100, 16), 0), refused, refused},
      {"no block align", WithBlockAlign(Pcm(2, 44100, 16), 0), refused, refused},
      {"a block align smaller than a frame", WithBlockAlign(Pcm(2, 44100, 16), 2), refused, refused},
      {"24-bit", Pcm(2, 44100, 24), refused, refused},
      {"32-bit PCM", Pcm(2, 44100, 32), refused, refused},
      {"16-bit float", Format(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 16), refused, refused},
  };
  CTestConfiguration configuration;
  CTestProcessor stereo(new StereoGain, configuration.config);
  CTestProcessor noAudio(new CListFilter(0, 0), configuration.config);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.stereoFilter, stereo.CheckInputFormat(&c.format));
    EXPECT_EQ(c.stereoFilter, stereo.CheckOutputFormat(&c.format));
    EXPECT_EQ(c.filterWithoutAudio, noAudio.CheckInputFormat(&c.format));
  }
  EXPECT_EQ(E_POINTER, stereo.CheckInputFormat(nullptr));
}

TEST(CDXPlugProcessorFormats, PairsNeedTheSameChannelCount) {
  CTestConfiguration configuration;
  CTestProcessor processor(new CListFilter(0, 0), configuration.config);
  const WAVEFORMATEX stereo = Pcm(2, 44100, 16);
  const WAVEFORMATEX stereoFloat = Float(2, 44100);
  const WAVEFORMATEX mono = Pcm(1, 44100, 16);
  // The sample type may differ within a pair, as the processor converts it, but the channel count
  // may not.
  EXPECT_EQ(S_OK, processor.CheckFormatsMatch(&stereo, &stereoFloat));
  EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, processor.CheckFormatsMatch(&stereo, &mono));
}

TEST(CDXPlugProcessorFormats, ThePreferredFormatHasTheFiltersChannelsAndAFittingBlockAlign) {
  CTestConfiguration configuration;
  CTestProcessor processor(new StereoGain, configuration.config);
  // The mono proposal becomes stereo and the derived fields must follow: 2 channels * 2 bytes = 4
  // per frame, and 48000 * 4 = 192000 bytes per second.
  WAVEFORMATEX format = Pcm(1, 48000, 16);
  ASSERT_EQ(S_OK, processor.GetPreferredFormat(&format));
  EXPECT_EQ(2, format.nChannels);
  EXPECT_EQ(4, format.nBlockAlign);
  EXPECT_EQ(192000u, format.nAvgBytesPerSec);
  EXPECT_EQ(S_OK, processor.CheckOutputFormat(&format));
  WAVEFORMATEX unchanged = Float(2, 44100);
  // A format that already fits must come back byte for byte, cbSize included.
  unchanged.cbSize = 22;
  const WAVEFORMATEX before = unchanged;
  ASSERT_EQ(S_OK, processor.GetPreferredFormat(&unchanged));
  EXPECT_EQ(0, std::memcmp(&before, &unchanged, sizeof before));
}

}  // namespace
