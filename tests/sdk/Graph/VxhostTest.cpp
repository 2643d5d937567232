// vxhost drives the registered pass-through fixture through the system's
// filter graph manager: what it writes must be the input, sample for sample.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CPassThroughFilter.h"
#include "CWavFile.h"
#include "Support/Processes.h"
#include "Support/SdkFixture.h"
#include "Support/TestWavs.h"

using VexaHost::CWavFile;
using VexaHost::SampleKind;
using namespace VexaTest;

namespace {

// The text form with braces takes 38 characters and a terminator, which fits in 64; --clsid is
// given this form.
std::wstring FixtureClassText() {
  wchar_t text[64];
  StringFromGUID2(CLSID_PassThroughFixture, text, 64);
  return text;
}

// Quotes the program path, so that one with spaces stays a single argument; arguments goes in as
// it is, and callers quote the file paths in it themselves.
ProcessResult RunVxhost(const std::wstring& arguments) {
  return RunProcess(L"\"" + VxhostPath() + L"\" " + arguments);
}

// One run that must succeed: the format of the generated input, and what is appended to the
// command line after the two paths.
struct WavCase {
  const char* name;
  WORD tag;
  WORD channels;
  DWORD rate;
  WORD bits;
  const wchar_t* options;
};

void PrintTo(const WavCase& test, std::ostream* out) { *out << test.name; }

class VxhostPassThroughTest : public testing::TestWithParam<WavCase> {};

TEST_P(VxhostPassThroughTest, OutputEqualsInputSampleForSample) {
  ASSERT_EQ("", RegisterFixture());
  const WavCase& test = GetParam();
  // 12346 frames give 12346 bytes for 8-bit mono and 12346 * 4 = 49384 bytes for 16-bit stereo, so
  // the size check below notices a lost or repeated buffer.
  const CWavFile input = MakeTestWav(test.tag, test.channels, test.rate, test.bits, 12346);
  const std::wstring inPath = TempFile(L"-in.wav"), outPath = TempFile(L"-out.wav");
  std::string error;
  ASSERT_TRUE(input.Write(inPath, error)) << error;

  const ProcessResult run = RunVxhost(L"--clsid " + FixtureClassText() + L" --input \"" + inPath +
                                      L"\" --output \"" + outPath + L"\" " + test.options);
  // An assertion, since without exit code 0 there may be no output file to read; the child's text
  // is shown with the failure.
  ASSERT_EQ(0u, run.exitCode) << run.output;

  CWavFile output;
  ASSERT_TRUE(output.Read(outPath, error)) << error;
  EXPECT_EQ(test.channels, output.Format().nChannels);
  EXPECT_EQ(test.rate, output.Format().nSamplesPerSec);
  EXPECT_EQ(test.bits, output.Format().wBitsPerSample);
  // The parser may present float as WAVE_FORMAT_EXTENSIBLE; the samples are what counts.
  EXPECT_EQ(test.tag, SampleKind(output.Format(), output.FormatLength()));
  // The length is asserted first; the contents are compared as one bool, because EXPECT_EQ on the
  // vectors would print their elements on a mismatch.
  ASSERT_EQ(input.Data().size(), output.Data().size());
  EXPECT_TRUE(input.Data() == output.Data()) << "the samples differ";
  DeleteFileW(inPath.c_str());
  DeleteFileW(outPath.c_str());
}

const WavCase kCases[] = {
    {"Pcm8Mono", WAVE_FORMAT_PCM, 1, 22050, 8, L""},
    {"Pcm8Stereo", WAVE_FORMAT_PCM, 2, 22050, 8, L""},
    {"Pcm16Mono", WAVE_FORMAT_PCM, 1, 44100, 16, L""},
    {"Pcm16Stereo", WAVE_FORMAT_PCM, 2, 44100, 16, L""},
    {"FloatMono", WAVE_FORMAT_IEEE_FLOAT, 1, 48000, 32, L""},
    {"FloatStereo", WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32, L""},
    // The system's Sample Grabber and Null Renderer in place of vxhost's sink.
    {"Pcm16StereoThroughTheSampleGrabber", WAVE_FORMAT_PCM, 2, 44100, 16, L"--sink grabber"},
    {"Pcm16StereoThroughTheSampleGrabberWithoutClock", WAVE_FORMAT_PCM, 2, 44100, 16,
     L"--sink grabber --no-clock"},
    {"FloatStereoThroughTheSampleGrabber", WAVE_FORMAT_IEEE_FLOAT, 2, 48000, 32, L"--sink grabber"},
    {"Pcm8MonoThroughTheSampleGrabberWithoutClock", WAVE_FORMAT_PCM, 1, 22050, 8,
     L"--sink grabber --no-clock"},
};

// The row's name ends the test's name, so it must be unique. TempFile uses it too, with the slash
// turned into an underscore: OutputEqualsInputSampleForSample_Pcm8Mono.
INSTANTIATE_TEST_SUITE_P(Formats, VxhostPassThroughTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WavCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// A failing run exits non-zero and says what failed.
struct FailureCase {
  const char* name;
  const wchar_t* classId;  // null: the fixture's
  bool inputExists;
  WORD bits;              // of the input file
  const wchar_t* output;  // null: a file in the temporary folder
  const char* message;
};

void PrintTo(const FailureCase& test, std::ostream* out) { *out << test.name; }

class VxhostFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(VxhostFailureTest, ExitsNonZeroWithAMessageNamingTheProblem) {
  ASSERT_EQ("", RegisterFixture());
  const FailureCase& test = GetParam();
  // The input path is chosen even when no file is written there: the MissingInput row hands vxhost
  // a path at which nothing was created.
  const std::wstring inPath = TempFile(L"-in.wav"),
                     outPath = test.output ? test.output : TempFile(L"-out.wav");
  if (test.inputExists) {
    std::string error;
    ASSERT_TRUE(MakeTestWav(WAVE_FORMAT_PCM, 2, 44100, test.bits, 1000).Write(inPath, error)) << error;
  }
  const std::wstring classId = test.classId ? test.classId : FixtureClassText();
  const ProcessResult run =
      RunVxhost(L"--clsid " + classId + L" --input \"" + inPath + L"\" --output \"" + outPath + L"\"");
  // Exit code 1 is a run that failed. It differs from 2, the answer to bad arguments, and from the
  // 0xFFFFFFFF that RunProcess leaves when the child does not start or runs out of time.
  EXPECT_EQ(1u, run.exitCode) << run.output;
  EXPECT_NE(std::string::npos, run.output.find(test.message)) << run.output;
  DeleteFileW(inPath.c_str());
  DeleteFileW(outPath.c_str());
}

// Each row spoils one thing and leaves the rest as in a good run, so the expected message points
// to that one cause.
const FailureCase kFailures[] = {
    {"MissingInput", nullptr, false, 16, nullptr, "input file"},
    {"UnknownClass", L"{00000000-1111-2222-3333-444444444444}", true, 16, nullptr, "not registered"},
    // The fixture refuses 24-bit audio, so the parser cannot connect to it.
    {"RefusedConnection", nullptr, true, 24, nullptr,
     "cannot connect the WAVE parser to the filter under test"},
    {"UnwritableOutput", nullptr, true, 16, L"Z:\\no-such-folder-of-vexa\\out.wav",
     "cannot create output file"},
};

INSTANTIATE_TEST_SUITE_P(Failures, VxhostFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

// --clsid and --output are missing. The test creates no x.wav, yet expects 2 and not the 1 of a
// missing input file: the arguments are judged first.
TEST(VxhostArgumentsTest, MissingOptionsExitWithUsage) {
  const ProcessResult run = RunVxhost(L"--input x.wav");
  EXPECT_EQ(2u, run.exitCode);
  EXPECT_NE(std::string::npos, run.output.find("usage:")) << run.output;
}

// --clsid, --input and --output are all given, so the sink's name is what the usage error must be
// about.
TEST(VxhostArgumentsTest, AnUnknownSinkExitsWithUsageAndHelpNamesBothSinks) {
  const ProcessResult bad =
      RunVxhost(L"--clsid " + FixtureClassText() + L" --input x.wav --output y.wav --sink speaker");
  EXPECT_EQ(2u, bad.exitCode);
  EXPECT_NE(std::string::npos, bad.output.find("--sink is wav or grabber")) << bad.output;
  const ProcessResult help = RunVxhost(L"--help");
  EXPECT_EQ(0u, help.exitCode);
  EXPECT_NE(std::string::npos, help.output.find("--sink wav|grabber")) << help.output;
  EXPECT_NE(std::string::npos, help.output.find("--no-clock")) << help.output;
}

}  // namespace
