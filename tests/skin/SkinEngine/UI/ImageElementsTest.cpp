// The image controls in loaded skins: film-strip knobs, buttons, switches,
// meters, sliders, tiled pictures and group boxes, drawn with the art the
// build generates (skin/tools/SkinArt.h) and driven with mouse messages.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"
#include "skin/tools/SkinArt.h"

namespace {

using SkinTest::CAssetSkinFolder;
using SkinTest::SPixelBox;
using SkinWindowTest::CSkinWindowHost;

const char* const kArt[] = {
    "knob32.bmp",  "strip2.bmp",         "switch.bmp",        "switch_hover.bmp",    "switch_pushed.bmp",
    "track.bmp",   "track_selected.bmp", "thumb.bmp",         "thumb_mask.bmp",      "meter.bmp",
    "tile.bmp",    "box_top_left.bmp",   "box_top_right.bmp", "box_bottom_left.bmp", "box_bottom_right.bmp",
    "box_top.bmp", "box_left.bmp",       "box_right.bmp",     "box_bottom.bmp",      "box_center.bmp"};

// A private folder with the art beside a skin written from text.
class CArtSkin {
 public:
  explicit CArtSkin(const std::string& name) : m_folder("image_elements_" + name) {
    for (const char* art : kArt) m_copied &= m_folder.CopyAsset(art);
  }
  bool Load(CSkinWindowHost& host, const std::string& xml) {
    if (!m_copied) return false;
    const std::string path = m_folder.Path("skin.xml");
    std::ofstream(path) << xml;
    host.skin.SetShowReport(false);
    return host.LoadPath(path) && host.skin.IsLoaded();
  }

 private:
  CAssetSkinFolder m_folder;
  bool m_copied = true;
};

std::string Skin(int width, int height, const std::string& body) {
  return "<SKIN width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" background_color=\"#FFFFFF\" show_warnings=\"false\">\n" + body + "\n</SKIN>\n";
}

bool Is(uint32_t pixel, uint32_t color) { return (pixel & 0xFFFFFFu) == color; }
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * width + x];
}
SPixelBox FindColor(const std::vector<uint32_t>& pixels, int width, int height, uint32_t color) {
  return SkinTest::FindPixels(pixels, width, height, [color](uint32_t p) { return Is(p, color); });
}
SPixelBox FindNonWhite(const std::vector<uint32_t>& pixels, int width, int height) {
  return SkinTest::FindPixels(pixels, width, height, [](uint32_t p) { return !Is(p, 0xFFFFFFu); });
}

// The knob's drawn frame against the generator's frame, pixel for pixel.
void ExpectKnobFrame(const std::vector<uint32_t>& pixels, int width, const SPixelBox& knob, int frame) {
  using namespace SkinArt;
  ASSERT_EQ(kKnobFrame, knob.Width());
  ASSERT_EQ(kKnobFrame, knob.Height());
  int wrong = 0;
  for (int y = 0; y < kKnobFrame; ++y)
    for (int x = 0; x < kKnobFrame; ++x) {
      const bool ring = x == 0 || y == 0 || x == kKnobFrame - 1 || y == kKnobFrame - 1;
      if (!Is(At(pixels, width, knob.left + x, knob.top + y), ring ? kKnobRingColor : KnobFrameColor(frame)))
        ++wrong;
    }
  EXPECT_EQ(0, wrong) << "frame " << KnobFrameOfColor(At(pixels, width, knob.left + 5, knob.top + 5))
                      << " drawn instead of " << frame;
}

TEST(ImageElements, AThirtyTwoFrameKnobShowsItsValueFrameAndADragOfHalfItsRangeMovesItToTheTop) {
  CArtSkin art("knob");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, Skin(80, 60,
                                  "<PARAM id=\"k\" min=\"0\" max=\"1\" default=\"0.5\"/>\n"
                                  "<IMAGE_PARAM_KNOB param_id=\"k\" image=\"knob32.bmp\" images_count=\"32\" "
                                  "pixel_range=\"60\"/>")));
  auto* k = Vexa::SkinEngine::FindParamObject("k", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(k);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox knob = FindColor(pixels, width, height, SkinArt::kKnobRingColor);
  ExpectKnobFrame(pixels, width, knob, 16);
  // Press, 30 of the 60 pixels up, release.
  const POINT at = knob.Center();
  const HWND root = host.skin.GetHandle();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 30}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 30}, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  EXPECT_FLOAT_EQ(1.f, k->GetValue());
  pixels = host.Capture(width, height);
  ExpectKnobFrame(pixels, width, knob, 31);
}

// The widget's size from a 64 x 128 strip of two colours, per frame count:
// a count below 1 is one frame; a text without a leading digit is absent.
TEST(ImageElements, AFilmStripKnobIsOneFrameOfItsStripForEachFramesCount) {
  const struct {
    const char* count;  // null: absent
    int width, height;
  } kCases[] = {
      {nullptr, 64, 64}, {"2", 64, 64}, {"4", 64, 32}, {"0", 64, 128}, {"-3", 64, 128}, {"abc", 64, 64},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.count ? c.count : "(absent)");
    CArtSkin art("knob_count");
    CSkinWindowHost host;
    const std::string count = c.count ? std::string(" images_count=\"") + c.count + "\"" : std::string();
    ASSERT_TRUE(art.Load(host, Skin(160, 160,
                                    "<PARAM id=\"k\" min=\"0\" max=\"1\" default=\"0\"/>\n"
                                    "<IMAGE_PARAM_KNOB param_id=\"k\" image=\"strip2.bmp\"" +
                                        count + "/>")));
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    const SPixelBox knob = FindNonWhite(pixels, width, height);
    EXPECT_EQ(c.width, knob.Width());
    EXPECT_EQ(c.height, knob.Height());
  }
}

void Click(HWND root, POINT at) {
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
}

TEST(ImageElements, ClicksOnATwoFrameButtonAlternateItsBooleanAndShowTheMatchingFrame) {
  CArtSkin art("button");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, Skin(100, 100,
                                  "<PARAM id=\"b\" type=\"boolean\"/>\n"
                                  "<IMAGE_PARAM_BUTTON param_id=\"b\" image=\"strip2.bmp\"/>")));
  auto* b = Vexa::SkinEngine::FindParamObject("b", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(b);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox button = FindColor(pixels, width, height, SkinArt::kStripOffColor);
  ASSERT_EQ(64, button.Width());
  ASSERT_EQ(64, button.Height());
  const uint32_t expected[] = {SkinArt::kStripOffColor, SkinArt::kStripOnColor, SkinArt::kStripOffColor};
  const float values[] = {0.f, 1.f, 0.f};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step > 0) Click(host.skin.GetHandle(), button.Center());
    EXPECT_EQ(values[step], b->GetValue());
    pixels = host.Capture(width, height);
    EXPECT_EQ(64 * 64, SkinTest::CountPixels(pixels, width, button,
                                             [&](uint32_t p) { return Is(p, expected[step]); }));
  }
}

TEST(ImageElements, AMomentarySwitchHoldsOneWhilePressedShowingItsPushedArt) {
  CArtSkin art("switch");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, Skin(100, 60,
                                  "<PARAM id=\"s\" type=\"boolean\"/>\n"
                                  "<IMAGE_PARAM_TOGGLE_SWITCH param_id=\"s\" image=\"switch.bmp\"/>")));
  auto* s = Vexa::SkinEngine::FindParamObject("s", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(s);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox toggle = FindNonWhite(pixels, width, height);
  ASSERT_EQ(SkinArt::kSwitchWidth, toggle.Width());
  ASSERT_EQ(SkinArt::kSwitchHeight, toggle.Height());
  const int area = toggle.Width() * toggle.Height();
  const auto pushed = [](uint32_t p) { return Is(p, SkinArt::kSwitchPushedColor); };
  const HWND root = host.skin.GetHandle();
  const POINT at = toggle.Center();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  VexaTest::PumpFor(20);
  EXPECT_EQ(1.f, s->GetValue());
  pixels = host.Capture(width, height);
  EXPECT_EQ(area, SkinTest::CountPixels(pixels, width, toggle, pushed));
  SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  EXPECT_EQ(0.f, s->GetValue());
  pixels = host.Capture(width, height);
  EXPECT_EQ(0, SkinTest::CountPixels(pixels, width, toggle, pushed));
}

// Whether the box is tiled with the 6 x 6 checker from its top-left corner.
int CountUntiled(const std::vector<uint32_t>& pixels, int width, const SPixelBox& box) {
  int wrong = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const int tx = (x - box.left) % SkinArt::kTile, ty = (y - box.top) % SkinArt::kTile;
      const uint32_t color = ((tx / 3 + ty / 3) % 2) ? SkinArt::kTileColorB : SkinArt::kTileColorA;
      if (!Is(At(pixels, width, x, y), color)) ++wrong;
    }
  return wrong;
}

// A tiled picture without a size takes the size of what the layout puts in
// it (here an invisible 70 x 40 button); a given dimension stays as given.
TEST(ImageElements, ARepeatedImageFitsItsCellWhereItHasNoSizeAndTilesIt) {
  const struct {
    const char* size;
    int width, height;
  } kCases[] = {{"", 70, 40}, {" width=\"50\"", 50, 40}, {" height=\"20\"", 70, 20}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    CArtSkin art("repeat");
    CSkinWindowHost host;
    ASSERT_TRUE(
        art.Load(host, Skin(120, 80,
                            "<PARAM id=\"b\" type=\"boolean\"/>\n"
                            "<IMAGE image=\"tile.bmp\" repeat=\"true\"" +
                                std::string(c.size) +
                                ">\n"
                                "  <INVISIBLE_PARAM_BUTTON param_id=\"b\" width=\"70\" height=\"40\"/>\n"
                                "</IMAGE>")));
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    const SPixelBox image = FindNonWhite(pixels, width, height);
    EXPECT_EQ(c.width, image.Width());
    EXPECT_EQ(c.height, image.Height());
    EXPECT_EQ(0, CountUntiled(pixels, width, image));
  }
}

TEST(ImageElements, AStretchedImageWithoutSizeKeepsTheImageSize) {
  CArtSkin art("stretch");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, Skin(120, 80, "<IMAGE image=\"tile.bmp\" stretch=\"true\"/>")));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox image = FindNonWhite(pixels, width, height);
  EXPECT_EQ(SkinArt::kTile, image.Width());
  EXPECT_EQ(SkinArt::kTile, image.Height());
}

TEST(ImageElements, AGroupBoxOfAGivenSizeDrawsItsCornersAtItsCornersAndItsEdgesBetween) {
  CArtSkin art("box");
  CSkinWindowHost host;
  ASSERT_TRUE(
      art.Load(host, Skin(160, 100, "<IMAGE_GROUP_BOX image=\"box.bmp\" width=\"100\" height=\"60\"/>")));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox box = FindNonWhite(pixels, width, height);
  ASSERT_EQ(100, box.Width());
  ASSERT_EQ(60, box.Height());
  const int p = SkinArt::kBoxPart;
  // Part index (SkinArt's order) and the part's rectangle in the box.
  const struct {
    int part, left, top, right, bottom;
  } kParts[] = {
      {0, 0, 0, p, p},
      {1, 100 - p, 0, 100, p},
      {2, 0, 60 - p, p, 60},
      {3, 100 - p, 60 - p, 100, 60},
      {4, p, 0, 100 - p, p},
      {5, 0, p, p, 60 - p},
      {6, 100 - p, p, 100, 60 - p},
      {7, p, 60 - p, 100 - p, 60},
      {8, p, p, 100 - p, 60 - p},
  };
  for (const auto& part : kParts) {
    SCOPED_TRACE(SkinArt::kBoxPartSuffixes[part.part]);
    const SPixelBox rect{box.left + part.left, box.top + part.top, box.left + part.right,
                         box.top + part.bottom};
    const uint32_t color = SkinArt::kBoxPartColors[part.part];
    EXPECT_EQ(rect.Width() * rect.Height(),
              SkinTest::CountPixels(pixels, width, rect, [color](uint32_t q) { return Is(q, color); }));
  }
}

TEST(ImageElements, AFilmStripMeterShowsTheFrameOfItsValueAndFollowsIt) {
  CArtSkin art("meter");
  CSkinWindowHost host;
  ASSERT_TRUE(
      art.Load(host, Skin(100, 60,
                          "<PARAM id=\"m\" min=\"0\" max=\"1\" default=\"1\"/>\n"
                          "<IMAGE_PARAM_METER param_id=\"m\" image=\"meter.bmp\" images_count=\"8\"/>")));
  auto* m = Vexa::SkinEngine::FindParamObject("m", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(m);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host.Capture(width, height);
  SPixelBox meter = FindColor(pixels, width, height, SkinArt::MeterFrameColor(7));
  EXPECT_EQ(SkinArt::kMeterWidth, meter.Width());
  EXPECT_EQ(SkinArt::kMeterFrameHeight, meter.Height());
  m->SetValue(3.f / 7.f);
  VexaTest::PumpFor(20);
  pixels = host.Capture(width, height);
  meter = FindColor(pixels, width, height, SkinArt::MeterFrameColor(3));
  EXPECT_EQ(SkinArt::kMeterWidth, meter.Width());
  EXPECT_EQ(SkinArt::kMeterFrameHeight, meter.Height());
}

TEST(ImageElements, ASliderFillsItsTrackUpToTheValueUnderAMaskedThumbAndFollowsADrag) {
  CArtSkin art("slider");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, Skin(100, 160,
                                  "<PARAM id=\"v\" min=\"0\" max=\"1\" default=\"0.5\"/>\n"
                                  "<IMAGE_PARAM_SLIDER param_id=\"v\" image=\"track.bmp\" "
                                  "thumb_image=\"thumb.bmp\"/>")));
  auto* v = Vexa::SkinEngine::FindParamObject("v", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(v);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  // The thumb's mask leaves two columns on each side transparent.
  const SPixelBox thumb = FindColor(pixels, width, height, SkinArt::kThumbColor);
  EXPECT_EQ(SkinArt::kThumbWidth - 4, thumb.Width());
  EXPECT_EQ(SkinArt::kThumbHeight, thumb.Height());
  // Filled from the bottom up to the thumb's centre, the plain track above.
  const SPixelBox filled = FindColor(pixels, width, height, SkinArt::kTrackSelectedColor);
  const SPixelBox track = FindColor(pixels, width, height, SkinArt::kTrackColor);
  ASSERT_FALSE(filled.IsEmpty());
  ASSERT_FALSE(track.IsEmpty());
  EXPECT_EQ(SkinArt::kTrackWidth, filled.Width());
  EXPECT_EQ(SkinArt::kTrackHeight, filled.bottom - track.top);
  // The thumb covers the filled part's top half of its own height.
  EXPECT_NEAR(SkinArt::kTrackHeight / 2, filled.bottom - thumb.Center().y, 1);
  EXPECT_EQ(thumb.bottom, filled.top);
  // The drag's range is the track's length: 25 of 100 pixels up is a quarter.
  const HWND root = host.skin.GetHandle();
  const POINT at = thumb.Center();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 25}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 25}, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  EXPECT_NEAR(0.75f, v->GetValue(), 0.02f);
}

}  // namespace

namespace {

TEST(ImageElements, ASkinWithEveryImageControlLoadsAndDrawsEachOnesArt) {
  CArtSkin art("all_controls");
  CSkinWindowHost host;
  std::ifstream fixture(SkinTest::NativeFixturePath("controls/all_controls.xml"));
  const std::string xml((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(xml.empty());
  ASSERT_TRUE(art.Load(host, xml));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const std::string png = VexaTest::SaveScreenshot("skin-image-controls", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());
  const SPixelBox all{0, 0, width, height};
  const struct {
    const char* what;
    uint32_t color;
  } kArtColors[] = {
      {"knob at 0.5", SkinArt::KnobFrameColor(16)},
      {"button on", SkinArt::kStripOnColor},
      {"switch", SkinArt::kSwitchColor},
      {"slider thumb", SkinArt::kThumbColor},
      {"track", SkinArt::kTrackColor},
      {"filled part", SkinArt::kTrackSelectedColor},
      {"meter at 0.3", SkinArt::MeterFrameColor(2)},
      {"tile", SkinArt::kTileColorA},
      {"box corner", SkinArt::kBoxPartColors[0]},
      {"box centre", SkinArt::kBoxPartColors[8]},
  };
  for (const auto& a : kArtColors)
    EXPECT_GT(SkinTest::CountPixels(pixels, width, all, [&a](uint32_t p) { return Is(p, a.color); }), 20)
        << a.what;
}

}  // namespace
