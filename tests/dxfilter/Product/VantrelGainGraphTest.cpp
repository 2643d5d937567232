// The registered plug-in in a real DirectShow graph: vxhost runs a WAV file
// through the system's filter graph manager with the gain and Bypass set
// through IMediaParams, a factory preset, or a saved state, and what it
// writes is the input times the gain's factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Product/ProductDefinition.h"
#include "Support/DXFilterSupport.h"

namespace {

using namespace DXFilterTest;
using VexaHost::CWavFile;

// Paths are quoted here so that a space in a directory does not split them; options goes in as it
// stands, so a caller that passes a path in it adds its own quotes, as the saved state test does.
ProcessResult RunVxhost(const std::wstring& input, const std::wstring& output, const std::wstring& options) {
  return RunProcess(L"\"" + VxhostPath() + L"\" --clsid " + ClassText(VexaExt::DXPlugin::CLSID_VantrelGain) +
                    L" --input \"" + input + L"\" --output \"" + output + L"\" " + options);
}

// Full scale of a sample kind, and the largest value the plug-in writes.
double FullScale(WORD bits) { return bits == 8 ? 127.0 : bits == 16 ? 32767.0 : 1.0; }

// What the plug-in should write for a sample x at a linear gain: PCM within one
// step of x times the gain (limited to full scale), float exactly x times the
// single-precision factor.
void ExpectScaled(const std::vector<double>& in, const std::vector<double>& out, WORD bits, double gain,
                  double tolerance, size_t from = 0) {
  // Stops before out is indexed at a length it may not have. The return leaves only this helper,
  // not the calling test.
  ASSERT_EQ(in.size(), out.size());
  int reported = 0;
  for (size_t i = from; i < in.size(); ++i) {
    double expected = in[i] * gain;
    if (bits == 32) {
      // Both factors are narrowed before the multiplication and the product after it, so the
      // rounding is that of single precision. The float cases depend on this, as their tolerance
      // is 0 even at gains other than 0 dB.
      expected = static_cast<float>(static_cast<float>(in[i]) * static_cast<float>(gain));
    } else {
      // At 16 bits a sample of 30000 at +6 dB (factor about 1.995) would be near 59858 and is
      // expected as 32767.
      expected = std::max(-FullScale(bits), std::min(FullScale(bits), expected));
    }
    // The counter moves only on a mismatch, so the first five are printed and the rest stay
    // silent; the test has failed by then anyway.
    if (std::fabs(out[i] - expected) > tolerance && reported++ < 5)
      ADD_FAILURE() << "sample " << i << ": " << in[i] << " became " << out[i] << ", expected " << expected;
  }
}

struct SGraphCase {
  const char* name;
  WORD tag;
  WORD bits;
  DWORD rate;
  const wchar_t* options;
  // The gain that options should lead to, written by hand: nothing derives it from the option
  // text, so a changed option needs a changed value here.
  float gainDb;
  // 0: bit for bit; 1: within one step.
  double tolerance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const SGraphCase& test, std::ostream* out) { *out << test.name; }

// The TEST_F tests below use this fixture too; they have no parameter, so they must not call
// GetParam.
class VantrelGainGraphTest : public testing::TestWithParam<SGraphCase> {
 protected:
  void SetUp() override { ASSERT_EQ("", RegisterVantrelGain()); }

  // Runs vxhost over a generated input; the output read back.
  void Run(WORD tag, WORD bits, DWORD rate, const std::wstring& options, CWavFile& input, CWavFile& output,
           const std::wstring& suffix = L"") {
    // Half a second of stereo: 22050 frames at 44100 Hz.
    input = MakeWav(tag, 2, rate, bits, rate / 2, 7);
    const std::wstring inPath = TempFile(suffix + L"-in.wav"), outPath = TempFile(suffix + L"-out.wav");
    std::string error;
    ASSERT_TRUE(input.Write(inPath, error)) << error;
    const ProcessResult run = RunVxhost(inPath, outPath, options);
    // A failed ASSERT here returns from Run alone, which is why callers check HasFatalFailure
    // before they look at the samples.
    ASSERT_EQ(0u, run.exitCode) << run.output;
    ASSERT_TRUE(output.Read(outPath, error)) << error;
    EXPECT_EQ(2, output.Format().nChannels);
    EXPECT_EQ(rate, output.Format().nSamplesPerSec);
    EXPECT_EQ(bits, output.Format().wBitsPerSample);
    EXPECT_EQ(tag, VexaHost::SampleKind(output.Format(), output.FormatLength()));
    DeleteFileW(inPath.c_str());
    DeleteFileW(outPath.c_str());
  }
};

TEST_P(VantrelGainGraphTest, OutputIsTheInputTimesTheGainFactor) {
  const SGraphCase& test = GetParam();
  CWavFile input, output;
  Run(test.tag, test.bits, test.rate, test.options, input, output);
  if (HasFatalFailure()) return;
  // At -6.0206 dB the factor is 0.5: a 16-bit sample of 1001 is expected as 500.5, and a tolerance
  // of 1 accepts 500 as well as 501.
  ExpectScaled(Samples(input), Samples(output), test.bits, GainFactor(test.gainDb), test.tolerance);
}

// BypassWithUnityGain sets no gain, so it also needs the gain to start at 0 dB: another value
// would show in the first 441 frames, while the bypass fades in. ParameterAfterPreset expects -12
// dB, so the explicit parameter has to win over the preset's +6.
const SGraphCase kGraphCases[] = {
    {"Pcm16ZeroDbIsBitForBit", WAVE_FORMAT_PCM, 16, 44100, L"--param 1=0", 0.f, 0},
    {"Pcm16MinusSixIsHalved", WAVE_FORMAT_PCM, 16, 44100, L"--param 1=-6.0206", -6.0206f, 1},
    {"Pcm16PlusSix", WAVE_FORMAT_PCM, 16, 44100, L"--param 1=6", 6.f, 1},
    {"Pcm8ZeroDbIsBitForBit", WAVE_FORMAT_PCM, 8, 22050, L"--param 1=0", 0.f, 0},
    {"Pcm8MinusSixIsHalved", WAVE_FORMAT_PCM, 8, 22050, L"--param 1=-6.0206", -6.0206f, 1},
    {"FloatZeroDbIsBitForBit", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, L"--source file --param 1=0", 0.f, 0},
    {"FloatPlusSix", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, L"--source file --param 1=6", 6.f, 0},
    {"FloatMinusSixIsHalved", WAVE_FORMAT_IEEE_FLOAT, 32, 48000, L"--source file --param 1=-6.0206", -6.0206f,
     0},
    {"BypassWithUnityGainIsBitForBit", WAVE_FORMAT_PCM, 16, 44100, L"--param 0=1", 0.f, 0},
    {"FactoryPresetPlusSix", WAVE_FORMAT_PCM, 16, 44100, L"--preset 1", 6.f, 1},
    {"ParameterAfterPreset", WAVE_FORMAT_PCM, 16, 44100, L"--preset 1 --param 1=-12", -12.f, 1},
    // The system's Sample Grabber and Null Renderer in place of vxhost's sink.
    {"Pcm16ZeroDbThroughTheSampleGrabber", WAVE_FORMAT_PCM, 16, 44100, L"--sink grabber --param 1=0", 0.f, 0},
    {"Pcm16ZeroDbThroughTheSampleGrabberWithoutClock", WAVE_FORMAT_PCM, 16, 44100,
     L"--sink grabber --no-clock --param 1=0", 0.f, 0},
    {"FloatZeroDbThroughTheSampleGrabber", WAVE_FORMAT_IEEE_FLOAT, 32, 48000,
     L"--source file --sink grabber --param 1=0", 0.f, 0},
    {"FloatMinusSixThroughTheSampleGrabberWithoutClock", WAVE_FORMAT_IEEE_FLOAT, 32, 48000,
     L"--source file --sink grabber --no-clock --param 1=-6.0206", -6.0206f, 0},
    {"Pcm16MinusSixThroughTheSampleGrabber", WAVE_FORMAT_PCM, 16, 44100, L"--sink grabber --param 1=-6.0206",
     -6.0206f, 1},
};

// The generator makes the case name the last part of the test's name; GoogleTest wants these names
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, VantrelGainGraphTest, testing::ValuesIn(kGraphCases),
                         [](const testing::TestParamInfo<SGraphCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(VantrelGainGraphTest, BypassFadesFromTheGainToTheDryInputIn10Milliseconds) {
  CWavFile input, output;
  Run(WAVE_FORMAT_PCM, 16, 44100, L"--param 1=6 --param 0=1", input, output);
  if (HasFatalFailure()) return;
  const std::vector<double> in = Samples(input), out = Samples(output);
  ASSERT_EQ(in.size(), out.size());
  const double gain = GainFactor(6.f);
  // The share of the processed signal falls by this much per frame, 441 frames in all.
  const float step = static_cast<float>(1.0 / (44100 * 0.010000000474974513));
  // Starts at 1, so the first frame is expected at the full +6 dB although Bypass is set before
  // the stream runs. Each frame then takes off about 0.00227; after 100 frames the share is about
  // 0.773.
  float mix = 1.f;
  int reported = 0;
  for (size_t frame = 0; frame < 441; ++frame) {
    for (size_t c = 0; c < 2; ++c) {
      const double x = in[frame * 2 + c] / 32767.0;
      const double processed = x * gain;
      double expected = x + (processed - x) * mix;
      // The limit comes after the mix. With x = 0.8 and mix = 0.5 the processed value is about
      // 1.596 and the mix about 1.198, expected as 1.0; limiting the processed value first would
      // give 0.9.
      expected = std::max(-1.0, std::min(1.0, expected)) * 32767.0;
      if (std::fabs(out[frame * 2 + c] - expected) > 2 && reported++ < 5)
        ADD_FAILURE() << "frame " << frame << ": " << in[frame * 2 + c] << " became " << out[frame * 2 + c]
                      << ", expected " << expected;
    }
    // Repeated subtraction rounds, so the floor keeps the share from going below zero. Frame 441,
    // the one after the loop, is checked neither here nor by the exact comparison, which starts at
    // frame 442.
    mix = std::max(0.f, mix - step);
  }
  // Then exactly the dry input.
  ExpectScaled(in, out, 16, 1.0, 0, 2 * 442);
}

TEST_F(VantrelGainGraphTest, SavedStateRestoresTheGainInANewGraph) {
  const std::wstring first = TempFile(L"-first.state"), second = TempFile(L"-second.state");
  CWavFile input, output;
  Run(WAVE_FORMAT_PCM, 16, 44100, L"--param 1=-12 --save-state \"" + first + L"\"", input, output, L"-save");
  if (HasFatalFailure()) return;
  // This run gets no --param, so the -12 dB checked below can only come from the loaded state. It
  // overwrites input and output, so the samples compared are those of the second graph.
  Run(WAVE_FORMAT_PCM, 16, 44100, L"--load-state \"" + first + L"\" --save-state \"" + second + L"\"", input,
      output, L"-load");
  if (HasFatalFailure()) return;
  ExpectScaled(Samples(input), Samples(output), 16, GainFactor(-12.f), 1);
  FILE* a = _wfopen(first.c_str(), L"rb");
  FILE* b = _wfopen(second.c_str(), L"rb");
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  std::vector<char> bytesA, bytesB;
  // ch is an int so that a byte of 0xFF is not taken for EOF, which would cut the comparison
  // short.
  for (int ch; (ch = std::fgetc(a)) != EOF;) bytesA.push_back(static_cast<char>(ch));
  for (int ch; (ch = std::fgetc(b)) != EOF;) bytesB.push_back(static_cast<char>(ch));
  std::fclose(a);
  std::fclose(b);
  // Two empty files would compare equal, so the equality below means something only with this
  // check.
  EXPECT_FALSE(bytesA.empty());
  EXPECT_EQ(bytesA, bytesB);
  DeleteFileW(first.c_str());
  DeleteFileW(second.c_str());
}

TEST_F(VantrelGainGraphTest, AStateFileThatIsNoStateFailsTheRun) {
  const std::wstring state = TempFile(L"-bad.state");
  FILE* file = _wfopen(state.c_str(), L"wb");
  ASSERT_NE(nullptr, file);
  std::fputs("not a state", file);
  std::fclose(file);
  // The input is a valid WAV file, which leaves the state as the only bad thing in the run. The
  // fixture's Run cannot be used, as it asserts an exit code of 0.
  const CWavFile input = MakeWav(WAVE_FORMAT_PCM, 2, 44100, 16, 1000);
  const std::wstring inPath = TempFile(L"-in.wav"), outPath = TempFile(L"-out.wav");
  std::string error;
  ASSERT_TRUE(input.Write(inPath, error)) << error;
  const ProcessResult run = RunVxhost(inPath, outPath, L"--load-state \"" + state + L"\"");
  EXPECT_EQ(1u, run.exitCode) << run.output;
  // The exit code alone could come from another failure; the message ties it to the state.
  EXPECT_NE(std::string::npos, run.output.find("refused the state")) << run.output;
  DeleteFileW(state.c_str());
  DeleteFileW(inPath.c_str());
  DeleteFileW(outPath.c_str());
}

}  // namespace
