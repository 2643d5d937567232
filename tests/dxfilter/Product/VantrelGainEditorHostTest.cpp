// The registered plug-in's editor as a DirectX host shows it: vxhost asks the
// filter for its property page, shows it in a frame of its own, drags the
// gain knob with real mouse messages, saves screenshots, then streams a tone
// and saves the state. The screenshots stay under the build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "PngFile.h"
#include "Product/ProductDefinition.h"
#include "Support/DXFilterSupport.h"
#include "graphics/Support/ScreenshotFile.h"
#include "skin/tools/SkinArt.h"

namespace {

using namespace DXFilterTest;
using VexaHost::CWavFile;

const uint32_t kFactoryBackground = 0x262A30;

ProcessResult RunVxhost(const std::wstring& options) {
  return RunProcess(L"\"" + VxhostPath() + L"\" --clsid " + ClassText(VexaExt::DXPlugin::CLSID_VantrelGain) +
                    L" --editor " + options);
}

// A screenshot's place under the build tree, as vxhost (a Windows process) names it.
std::wstring ScreenshotPath(const std::string& name) {
  return WideWindowsPath((VexaTest::ScreenshotDirectory() + "/" + name + ".png").c_str());
}

// The pictures the build drew beside the DLL.
std::string KnobStripPath() {
  std::string dll = VEXA_VANTRELGAIN_DLL;
  return dll.substr(0, dll.find_last_of('/')) + "/VantrelGain data/Skins/gain_knob.bmp";
}

struct SImage {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Frame `frame` of the knob's strip.
SImage KnobFrame(int frame) {
  SImage strip, result;
  const int n = SkinArt::kGainKnobFrame;
  if (!VexaTest::ReadBmpFile(KnobStripPath(), strip.pixels, strip.width, strip.height) || strip.width != n ||
      strip.height < (frame + 1) * n)
    return result;
  result.width = result.height = n;
  result.pixels.assign(strip.pixels.begin() + static_cast<size_t>(frame) * n * n,
                       strip.pixels.begin() + static_cast<size_t>(frame + 1) * n * n);
  return result;
}

// The top-left corner where the image shows the frame pixel for pixel, or (-1, -1).
POINT Find(const SImage& image, const SImage& frame) {
  for (int top = 0; frame.width > 0 && top + frame.height <= image.height; ++top)
    for (int left = 0; left + frame.width <= image.width; ++left) {
      bool same = true;
      for (int y = 0; y < frame.height && same; ++y)
        for (int x = 0; x < frame.width && same; ++x) same = image.At(left + x, top + y) == frame.At(x, y);
      if (same) return POINT{left, top};
    }
  return POINT{-1, -1};
}

// The frame the knob shows for a value of its range: the nearest of the strip's.
int FrameFor(double value, double min, double max) {
  return static_cast<int>((value - min) / (max - min) * (SkinArt::kGainKnobFrames - 1) + 0.5);
}

double Number(const std::string& output, const std::string& pattern) {
  std::smatch match;
  if (!std::regex_search(output, match, std::regex(pattern))) return NAN;
  return std::stod(match[1].str());
}

// A quiet stereo tone, so that the gain a drag gives does not clip.
std::wstring WriteQuietTone(const std::wstring& suffix) {
  CWavFile file(WAVE_FORMAT_PCM, 2, 44100, 16);
  for (int i = 0; i < 22050; ++i)
    for (int c = 0; c < 2; ++c) {
      const auto sample = static_cast<int16_t>(
          std::lround(0.05 * 32767 * std::sin(2 * 3.14159265358979323846 * (c ? 660.0 : 440.0) * i / 44100)));
      file.Data().push_back(static_cast<BYTE>(sample & 0xFF));
      file.Data().push_back(static_cast<BYTE>((sample >> 8) & 0xFF));
    }
  const std::wstring path = TempFile(suffix);
  std::string error;
  return file.Write(path, error) ? path : std::wstring();
}

std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  if (FILE* file = _wfopen(path.c_str(), L"rb")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

std::string PartOf(const std::string& bytes, const std::string& name) {
  const size_t start = bytes.find("<" + name + ">");
  const size_t end = bytes.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos || end < start) return std::string();
  return bytes.substr(start, end + name.size() + 3 - start);
}

class VantrelGainEditorHostTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ("", RegisterVantrelGain()); }

  // Reads a screenshot vxhost wrote.
  static SImage Read(const std::wstring& path) {
    SImage image;
    std::string error;
    EXPECT_TRUE(VexaHost::ReadPngFile(path, image.pixels, image.width, image.height, error)) << error;
    return image;
  }
};

TEST_F(VantrelGainEditorHostTest, ThePageOpensAtItsReportedSizeAndShowsTheFactorySkinAtZeroDb) {
  const std::wstring shot = ScreenshotPath("vxhost-editor");
  const ProcessResult run = RunVxhost(L"--screenshot \"" + shot + L"\"");
  ASSERT_EQ(0u, run.exitCode) << run.output;
  const double width = Number(run.output, "page size ([0-9]+)x"),
               height = Number(run.output, "page size [0-9]+x([0-9]+)");
  // The factory skin's size.
  EXPECT_EQ(360, width) << run.output;
  EXPECT_EQ(180, height) << run.output;
  const SImage image = Read(shot);
  ASSERT_EQ(width, image.width);
  ASSERT_EQ(height, image.height);
  for (const POINT corner : {POINT{1, 1}, POINT{image.width - 2, image.height - 2}})
    EXPECT_EQ(kFactoryBackground, image.At(corner.x, corner.y)) << corner.x << "," << corner.y;
  const SImage middle = KnobFrame(SkinArt::kGainKnobFrames / 2);
  ASSERT_FALSE(middle.pixels.empty()) << KnobStripPath();
  EXPECT_NE(-1, Find(image, middle).x) << "the knob at 0 dB";
  EXPECT_EQ(std::string::npos, run.output.find("page status dirty")) << "opening edits nothing";
  EXPECT_NE(std::string::npos, run.output.find("page dirty before closing: no")) << run.output;
}

TEST_F(VantrelGainEditorHostTest, DraggingTheKnobUpThenStreamingRaisesTheToneByTheGainTheEditorSet) {
  // Where the knob is, from a first look at the page.
  const ProcessResult look = RunVxhost(L"--screenshot \"" + ScreenshotPath("vxhost-before-drag") + L"\"");
  ASSERT_EQ(0u, look.exitCode) << look.output;
  const POINT corner =
      Find(Read(ScreenshotPath("vxhost-before-drag")), KnobFrame(SkinArt::kGainKnobFrames / 2));
  ASSERT_NE(-1, corner.x);
  const int x = corner.x + SkinArt::kGainKnobFrame / 2, y = corner.y + SkinArt::kGainKnobFrame / 2;

  const std::wstring input = WriteQuietTone(L"-tone.wav"), output = TempFile(L"-loud.wav");
  const std::wstring state = TempFile(L"-edited.state"), shot = ScreenshotPath("vxhost-after-drag");
  ASSERT_FALSE(input.empty());
  const ProcessResult run =
      RunVxhost(L"--drag " + std::to_wstring(x) + L"," + std::to_wstring(y) + L",-25 --screenshot \"" + shot +
                L"\" --describe --levels --input \"" + input + L"\" --output \"" + output +
                L"\" --save-state \"" + state + L"\"");
  ASSERT_EQ(0u, run.exitCode) << run.output;
  const double gain = Number(run.output, "parameter 1 = (-?[0-9.]+)");
  const double min = Number(run.output, "param 1: [^\\n]* (-?[0-9.]+)\\.\\.-?[0-9.]+ = ");
  const double max = Number(run.output, "param 1: [^\\n]* -?[0-9.]+\\.\\.(-?[0-9.]+) = ");
  ASSERT_FALSE(std::isnan(gain) || std::isnan(min) || std::isnan(max)) << run.output;
  EXPECT_GT(gain, 1.0) << "the drag up raised the gain";

  // The stream carries that gain.
  const double in = Number(run.output, "input peak: [^(]*\\(([0-9.]+) of full scale");
  const double out = Number(run.output, "output peak: [^(]*\\(([0-9.]+) of full scale");
  ASSERT_GT(in, 0.0) << run.output;
  EXPECT_NEAR(gain, 20 * std::log10(out / in), 0.05) << run.output;

  // The screenshot after the drag shows that gain's frame; the host saw the
  // edit and applying the page made it clean.
  const SImage after = Read(shot);
  EXPECT_NE(-1, Find(after, KnobFrame(FrameFor(gain, min, max))).x) << "frame " << FrameFor(gain, min, max);
  EXPECT_EQ(-1, Find(after, KnobFrame(SkinArt::kGainKnobFrames / 2)).x) << "no longer at 0 dB";
  const size_t dirty = run.output.find("page status dirty");
  const size_t asked = run.output.find("page dirty before closing: yes");
  const size_t clean = run.output.find("page status clean");
  ASSERT_NE(std::string::npos, dirty) << run.output;
  ASSERT_NE(std::string::npos, asked) << run.output;
  ASSERT_NE(std::string::npos, clean) << run.output;
  EXPECT_LT(dirty, asked);
  EXPECT_LT(asked, clean);

  // The saved state holds the editor's part and the plug-in model's.
  const std::string bytes = ReadBytes(state);
  const std::string gui = PartOf(bytes, "GUI");
  ASSERT_FALSE(gui.empty()) << bytes.size() << " bytes";
  const size_t useDefault = gui.find("<useDefault>"), version = gui.find("<version>"),
               skinState = gui.find("<state>");
  ASSERT_NE(std::string::npos, useDefault) << gui;
  ASSERT_NE(std::string::npos, version) << gui;
  ASSERT_NE(std::string::npos, skinState) << gui;
  EXPECT_LT(useDefault, version);
  EXPECT_LT(version, skinState);
  const std::string model = PartOf(bytes, "model");
  ASSERT_FALSE(model.empty());

  // A new instance loading it shows the knob at the same frame, and keeps
  // the same per-instance model values.
  const std::wstring again = ScreenshotPath("vxhost-loaded-state"), resaved = TempFile(L"-resaved.state");
  const ProcessResult load = RunVxhost(L"--load-state \"" + state + L"\" --screenshot \"" + again +
                                       L"\" --save-state \"" + resaved + L"\"");
  ASSERT_EQ(0u, load.exitCode) << load.output;
  EXPECT_FLOAT_EQ(static_cast<float>(gain),
                  static_cast<float>(Number(load.output, "parameter 1 = (-?[0-9.]+)")));
  EXPECT_NE(-1, Find(Read(again), KnobFrame(FrameFor(gain, min, max))).x);
  EXPECT_EQ(model, PartOf(ReadBytes(resaved), "model"));
  EXPECT_EQ(std::string::npos, load.output.find("page status dirty")) << "loading edits nothing";
  for (const std::wstring& path : {input, output, state, resaved}) DeleteFileW(path.c_str());
}

TEST_F(VantrelGainEditorHostTest, EditorOptionsAreCheckedBeforeAnythingRuns) {
  const struct {
    const wchar_t* options;
    const char* message;
  } cases[] = {
      {L"--drag 1,2", "--drag needs X,Y,DY"},
      {L"--drag -1,2,3", "--drag needs X,Y,DY"},
      {L"--drag 1,2,3x", "--drag needs X,Y,DY"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = RunVxhost(c.options);
    EXPECT_EQ(2u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(c.message)) << run.output;
  }
  const ProcessResult noEditor =
      RunProcess(L"\"" + VxhostPath() + L"\" --clsid " + ClassText(VexaExt::DXPlugin::CLSID_VantrelGain) +
                 L" --screenshot x.png");
  EXPECT_EQ(2u, noEditor.exitCode) << noEditor.output;
  EXPECT_NE(std::string::npos, noEditor.output.find("need --editor")) << noEditor.output;
  // A drag outside the page fails the run after the page opened.
  const ProcessResult outside = RunVxhost(L"--drag 5000,5,10");
  EXPECT_EQ(1u, outside.exitCode) << outside.output;
  EXPECT_NE(std::string::npos, outside.output.find("outside the page")) << outside.output;
}

}  // namespace
