// The image controls in loaded skins: film-strip knobs, buttons, switches,
// meters, sliders, tiled pictures and group boxes, drawn with the art the
// build generates (skin/tools/SkinArt.h) and driven with mouse messages.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Core/ICommand.h"
#include "DataModel/Objects/CAction.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "SkinEngine/ObjectLookups.h"
#include "foundation/Support/TestHelpers.h"
#include "gui/Support/ProcessWindows.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/MenuVisit.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"
#include "skin/tools/SkinArt.h"

namespace {

using SkinTest::CAssetSkinFolder;
using SkinTest::SPixelBox;
using SkinWindowTest::CSkinWindowHost;

// Some of these are not named in the skins below. A skin names "track.bmp", "switch.bmp" or
// "box.bmp", and the widget finds the companions by suffix beside it, so they must all lie in the
// same folder. There is no "box.bmp" at all, just its nine parts.
const char* const kArt[] = {
    "knob32.bmp",  "strip2.bmp",         "switch.bmp",        "switch_hover.bmp",    "switch_pushed.bmp",
    "track.bmp",   "track_selected.bmp", "thumb.bmp",         "thumb_mask.bmp",      "meter.bmp",
    "tile.bmp",    "box_top_left.bmp",   "box_top_right.bmp", "box_bottom_left.bmp", "box_bottom_right.bmp",
    "box_top.bmp", "box_left.bmp",       "box_right.bmp",     "box_bottom.bmp",      "box_center.bmp"};

// A private folder with the art beside a skin written from text.
class CArtSkin {
 public:
  // Every copy is attempted even after a failure. One that fails leaves m_copied false for good,
  // and Load and Write then refuse to work.
  explicit CArtSkin(const std::string& name) : m_folder("image_elements_" + name) {
    for (const char* art : kArt) m_copied &= m_folder.CopyAsset(art);
  }
  // False covers missing art, a failed load and a host left without a skin, so a test needs a
  // single assertion before it looks at pixels.
  bool Load(CSkinWindowHost& host, const std::string& xml) {
    if (!m_copied) return false;
    const std::string path = Write(xml);
    host.skin.SetShowReport(false);
    return host.LoadPath(path) && host.skin.IsLoaded();
  }
  // The skin file's path, empty when the art is missing.
  std::string Write(const std::string& xml) {
    // Checked here as well as in Load, because a test that adds its own objects between the
    // pre-parse and the load calls Write directly.
    if (!m_copied) return std::string();
    const std::string path = m_folder.Path("skin.xml");
    // The temporary stream closes at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(path) << xml;
    return path;
  }

 private:
  CAssetSkinFolder m_folder;
  // The initial true is in place before the constructor's body runs, which the &= there relies on.
  bool m_copied = true;
};

// The white background matters to the tests: FindNonWhite takes whatever is not white for the
// widget, so nothing else in such a skin may draw.
std::string Skin(int width, int height, const std::string& body) {
  return "<SKIN width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" background_color=\"#FFFFFF\" show_warnings=\"false\">\n" + body + "\n</SKIN>\n";
}

// The top byte is masked off because it is no part of the colour in a captured pixel.
bool Is(uint32_t pixel, uint32_t color) { return (pixel & 0xFFFFFFu) == color; }
// The point must lie inside the capture, as no range is checked. The cast makes the row offset a
// size_t before it is multiplied.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * width + x];
}
// An empty box means that the colour is nowhere in the picture. When the widget shows other art
// than expected, this turns into a failed size check in the caller.
SPixelBox FindColor(const std::vector<uint32_t>& pixels, int width, int height, uint32_t color) {
  return SkinTest::FindPixels(pixels, width, height, [color](uint32_t p) { return Is(p, color); });
}
SPixelBox FindNonWhite(const std::vector<uint32_t>& pixels, int width, int height) {
  return SkinTest::FindPixels(pixels, width, height, [](uint32_t p) { return !Is(p, 0xFFFFFFu); });
}

// The knob's drawn frame against the generator's frame, pixel for pixel.
void ExpectKnobFrame(const std::vector<uint32_t>& pixels, int width, const SPixelBox& knob, int frame) {
  using namespace SkinArt;
  // These assertions leave just this helper and not the test that called it. They keep the loops
  // below from reading around a box that was not found or has the wrong size.
  ASSERT_EQ(kKnobFrame, knob.Width());
  ASSERT_EQ(kKnobFrame, knob.Height());
  int wrong = 0;
  for (int y = 0; y < kKnobFrame; ++y)
    for (int x = 0; x < kKnobFrame; ++x) {
      // A frame is a ring one pixel wide round a plain area whose colour tells the frame's number.
      // The ring is the same in all frames, so the tests can find the knob by it whatever its
      // value.
      const bool ring = x == 0 || y == 0 || x == kKnobFrame - 1 || y == kKnobFrame - 1;
      if (!Is(At(pixels, width, knob.left + x, knob.top + y), ring ? kKnobRingColor : KnobFrameColor(frame)))
        ++wrong;
    }
  // The pixel at (5, 5) lies inside the ring, and its colour is turned back into a frame number
  // for the message.
  EXPECT_EQ(0, wrong) << "frame " << KnobFrameOfColor(At(pixels, width, knob.left + 5, knob.top + 5))
                      << " drawn instead of " << frame;
}

TEST(ImageElements, AThirtyTwoFrameKnobShowsItsValueFrameAndADragOfHalfItsRangeMovesItToTheTop) {
  // The value 0.5 belongs to frame 16 of the frames 0 to 31. A drag over the whole "pixel_range"
  // of 60 covers the whole range, so 30 pixels add 0.5 and bring the value to 1, which is the last
  // frame.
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
  // The box is found once and used again after the drag, which also proves that the knob has not
  // moved.
  const SPixelBox knob = FindColor(pixels, width, height, SkinArt::kKnobRingColor);
  ExpectKnobFrame(pixels, width, knob, 16);
  // Press, 30 of the 60 pixels up, release.
  const POINT at = knob.Center();
  const HWND root = host.skin.GetHandle();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  // Rows grow downwards, so a smaller y is an upward move, which raises the value. The button flag
  // must be set, as it would be in a real drag.
  SkinTest::SendMouse(root, POINT{at.x, at.y - 30}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 30}, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  EXPECT_FLOAT_EQ(1.f, k->GetValue());
  pixels = host.Capture(width, height);
  ExpectKnobFrame(pixels, width, knob, 31);
}

// The plug-in's parameters outlive every skin. Unloading the skin re-binds its
// knob to a placeholder before deleting it: a drag under way must end on the
// parameter it began on, or the host keeps its automation latched.
TEST(ImageElements, ASkinUnloadDuringARealDragEndsTheDragsCaptureOfAParameterThatOutlivesTheSkin) {
  // Declared outside the inner block so that it is still alive after the skin and its host are
  // gone, as a plug-in's own parameter would be.
  Vexa::DataModel::Objects::CCaptureParam gain;
  gain.GetWritableInfo().SetMax(1.f);
  gain.SetValue(0.5f);
  // Counting both events shows more than IsCaptured can: a drag ended twice, or begun again during
  // the unload, would leave the flag looking right.
  int started = 0, ended = 0;
  VexaTest::CLambdaCommand onStart([&] { ++started; });
  VexaTest::CLambdaCommand onEnd([&] { ++ended; });
  gain.GetCaptureStartedEvent().AddListener(&onStart);
  gain.GetCaptureEndedEvent().AddListener(&onEnd);
  {
    CArtSkin art("unload_drag");
    CSkinWindowHost host;
    host.skin.SetShowReport(false);
    // The skin has no PARAM of its own named "gain", so the knob can bind only to the object added
    // below.
    const std::string path = art.Write(Skin(
        80, 60,
        "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"knob32.bmp\" images_count=\"32\" pixel_range=\"60\"/>"));
    ASSERT_FALSE(path.empty());
    // As the editor adds the plug-in's objects: after the pre-parse, not owned.
    Vexa::SkinEngine::ISkinModelExposure* exposure = host.skin.PreParseSkin(path.c_str());
    ASSERT_TRUE(exposure);
    // The order matters: the pre-parse finds which ids the skin uses, the parameter is added with
    // the exposure found for its id, and the load then builds the knob and looks the id up.
    ASSERT_TRUE(host.skin.GetSkinModel().AddParam("gain", &gain, exposure->GetParamExposure("gain"), 0));
    ASSERT_TRUE(host.LoadPath(path) && host.skin.IsLoaded());

    VexaTest::CInputLock lock;
    // Real input goes to the window under the cursor, so the frame is raised above all others and
    // given time to come up before the mouse moves.
    SetWindowPos(host.Frame(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(host.Frame());
    VexaTest::PumpFor(30);
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    const SPixelBox knob = FindColor(pixels, width, height, SkinArt::kKnobRingColor);
    ASSERT_FALSE(knob.IsEmpty());
    POINT at = knob.Center();
    // The capture is in client coordinates, while SetCursorPos takes screen coordinates.
    ClientToScreen(host.skin.GetHandle(), &at);
    // SendInput returns how many events it placed in the input stream. It can be 0 when the system
    // blocks the input, so the callers compare it with 1.
    auto send = [](DWORD flags) {
      INPUT input = {};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = flags;
      return SendInput(1, &input, sizeof(INPUT));
    };
    SetCursorPos(at.x, at.y);
    VexaTest::PumpFor(30);
    ASSERT_EQ(1u, send(MOUSEEVENTF_LEFTDOWN));
    // Real input arrives through the system's queue some time later, so the test waits for its
    // effect and gives up after a limit.
    ASSERT_TRUE(VexaTest::PumpUntil([&] { return gain.IsCaptured(); }, 2000));
    // 15 of the 60 pixels is a quarter of the range, so the value heads for 0.75; passing 0.7
    // shows that the drag really follows the mouse.
    SetCursorPos(at.x, at.y - 15);
    ASSERT_TRUE(VexaTest::PumpUntil([&] { return gain.GetValue() > 0.7f; }, 2000)) << gain.GetValue();

    host.Unload();  // the button is still down
    // Checked before the button goes up: the unload itself must end the capture, because no knob
    // is left to receive the release.
    EXPECT_FALSE(gain.IsCaptured());
    EXPECT_EQ(1, started);
    EXPECT_EQ(1, ended);
    // The press was real, so without this the system would go on treating the button as held in
    // whatever runs next.
    ASSERT_EQ(1u, send(MOUSEEVENTF_LEFTUP));
    VexaTest::PumpFor(50);
    SetCursorPos(1270, 1010);
  }
  // The late release and the host's destruction must not have ended the drag a second time.
  EXPECT_FALSE(gain.IsCaptured());
  EXPECT_EQ(1, ended);
  // The commands are local objects, so they are taken off the events before they go out of scope.
  gain.GetCaptureStartedEvent().RemoveListener(&onStart);
  gain.GetCaptureEndedEvent().RemoveListener(&onEnd);
}

// The widget's size from a 64 x 128 strip of two colours, per frame count,
// for each film-strip element: a count below 1 is one frame; a text without
// a leading digit is absent.
TEST(ImageElements, AFilmStripWidgetIsOneFrameOfItsStripForEachFramesCount) {
  // The height is 128 divided by the number of frames: 64 for two, 32 for four and the full 128
  // for one. An absent count and "abc" both give 64, so two frames is the default for all three
  // elements.
  const char* const kElements[] = {"IMAGE_PARAM_KNOB", "IMAGE_PARAM_BUTTON", "IMAGE_PARAM_METER"};
  const struct {
    const char* count;  // null: absent
    int width, height;
  } kCases[] = {
      {nullptr, 64, 64}, {"2", 64, 64}, {"4", 64, 32}, {"0", 64, 128}, {"-3", 64, 128}, {"abc", 64, 64},
  };
  for (const char* element : kElements)
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(element) + " " + (c.count ? c.count : "(absent)"));
      CArtSkin art("strip_count");
      CSkinWindowHost host;
      // When the count is null the attribute is not written at all, which is a different case from
      // writing it empty.
      const std::string count = c.count ? std::string(" images_count=\"") + c.count + "\"" : std::string();
      ASSERT_TRUE(art.Load(
          host, Skin(160, 160,
                     "<PARAM id=\"k\" min=\"0\" max=\"1\" default=\"0\"/>\n<" + std::string(element) +
                         " param_id=\"k\" image=\"strip2.bmp\"" + count + "/>")));
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels = host.Capture(width, height);
      // Both colours of the strip differ from white, so the box covers everything the widget
      // draws, including a second frame shown by mistake.
      const SPixelBox strip = FindNonWhite(pixels, width, height);
      EXPECT_EQ(c.width, strip.Width());
      EXPECT_EQ(c.height, strip.Height());
    }
}

// A full click at one point. The move comes first so that the widget sees the pointer arrive, as
// it would with a real mouse, and the release carries no button flag because the button is already
// up by then. The short pump lets the posted work and the repaint finish.
void Click(HWND root, POINT at) {
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
}

TEST(ImageElements, ClicksOnATwoFrameButtonAlternateItsBooleanAndShowTheMatchingFrame) {
  // No "images_count" is given, so the strip's default of two frames supplies the off and the on
  // picture.
  CArtSkin art("button");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, Skin(100, 100,
                                  "<PARAM id=\"b\" type=\"boolean\"/>\n"
                                  "<IMAGE_PARAM_BUTTON param_id=\"b\" image=\"strip2.bmp\"/>")));
  auto* b = Vexa::SkinEngine::FindParamObject("b", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(b);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host.Capture(width, height);
  // The search is for the off colour alone, so a button that started in the on frame would already
  // fail at its size.
  const SPixelBox button = FindColor(pixels, width, height, SkinArt::kStripOffColor);
  ASSERT_EQ(64, button.Width());
  ASSERT_EQ(64, button.Height());
  const uint32_t expected[] = {SkinArt::kStripOffColor, SkinArt::kStripOnColor, SkinArt::kStripOffColor};
  const float values[] = {0.f, 1.f, 0.f};
  // Step 0 looks at the state after loading without a click; steps 1 and 2 click once each, which
  // takes the value to 1 and back to 0.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step > 0) Click(host.skin.GetHandle(), button.Center());
    EXPECT_EQ(values[step], b->GetValue());
    pixels = host.Capture(width, height);
    // All 4096 pixels must have the frame's colour, so a frame drawn at a wrong offset fails too.
    EXPECT_EQ(64 * 64, SkinTest::CountPixels(pixels, width, button,
                                             [&](uint32_t p) { return Is(p, expected[step]); }));
  }
}

TEST(ImageElements, AMomentarySwitchHoldsOneWhilePressedShowingItsPushedArt) {
  // The skin names just the plain picture; the pushed one comes from the file with the "_pushed"
  // suffix beside it.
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
  // The messages are pumped while the button is still down, so that both the value and the picture
  // can be read in the held state.
  VexaTest::PumpFor(20);
  EXPECT_EQ(1.f, s->GetValue());
  pixels = host.Capture(width, height);
  EXPECT_EQ(area, SkinTest::CountPixels(pixels, width, toggle, pushed));
  SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  EXPECT_EQ(0.f, s->GetValue());
  pixels = host.Capture(width, height);
  // The pointer is still over the switch, so the hover picture may be showing now. The test
  // therefore asks just that the pushed one is gone.
  EXPECT_EQ(0, SkinTest::CountPixels(pixels, width, toggle, pushed));
}

// Whether the box is tiled with the 6 x 6 checker from its top-left corner.
int CountUntiled(const std::vector<uint32_t>& pixels, int width, const SPixelBox& box) {
  // The 6 x 6 tile is a checker of cells 3 pixels wide, and the parity of the cell's column plus
  // its row picks the colour. At (4, 1) the sum is 1 + 0, which is odd and gives colour B. Offsets
  // are taken from the box's corner, so tiling that started elsewhere counts as wrong.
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
  // The axes are independent: with width 50 alone, the height still comes from the button and is
  // 40. The picture is then smaller than its content in one direction, which must not make it
  // grow.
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
    // 70 is not a multiple of 6, so the last column of tiles is cut after 4 pixels; the count
    // covers that edge as well.
    EXPECT_EQ(0, CountUntiled(pixels, width, image));
  }
}

TEST(ImageElements, AStretchedImageWithoutSizeKeepsTheImageSize) {
  CArtSkin art("stretch");
  CSkinWindowHost host;
  // Nothing is put inside and no size is given, so the picture file is the one source of a size
  // and stretching has nothing to stretch to.
  ASSERT_TRUE(art.Load(host, Skin(120, 80, "<IMAGE image=\"tile.bmp\" stretch=\"true\"/>")));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox image = FindNonWhite(pixels, width, height);
  EXPECT_EQ(SkinArt::kTile, image.Width());
  EXPECT_EQ(SkinArt::kTile, image.Height());
}

// Stretched, the 3 x 3 checker of the tile becomes four quadrants of the
// picture's size; with "repeat" too it stretches (not tiles) but still fits
// what it holds (here an invisible 70 x 40 button).
TEST(ImageElements, AStretchedImageStretchesToItsSizeAndWinsOverRepeat) {
  // The second case sets both modes. Its size of 70 x 40 comes from the content, as it would for a
  // repeated picture, while its pixels must show a single enlarged tile.
  const struct {
    const char* attributes;
    const char* inside;
    int width, height;
  } kCases[] = {
      {" stretch=\"true\" width=\"60\" height=\"30\"", "", 60, 30},
      {" repeat=\"true\" stretch=\"true\"",
       "<INVISIBLE_PARAM_BUTTON param_id=\"b\" width=\"70\" height=\"40\"/>", 70, 40},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.attributes);
    CArtSkin art("stretch_size");
    CSkinWindowHost host;
    ASSERT_TRUE(art.Load(host, Skin(120, 80,
                                    "<PARAM id=\"b\" type=\"boolean\"/>\n<IMAGE image=\"tile.bmp\"" +
                                        std::string(c.attributes) + ">" + c.inside + "</IMAGE>")));
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    const SPixelBox image = FindNonWhite(pixels, width, height);
    ASSERT_EQ(c.width, image.Width());
    ASSERT_EQ(c.height, image.Height());
    // The centre of each quadrant: A at top left and bottom right, B elsewhere.
    const int qx = c.width / 4, qy = c.height / 4;
    // For 60 x 30 the points are (15, 7), (45, 7), (15, 21) and (45, 21). They stay well away from
    // the borders between quadrants, where scaling could mix the two colours. A tiled picture
    // would show the small checker instead and miss this pattern.
    EXPECT_TRUE(Is(At(pixels, width, image.left + qx, image.top + qy), SkinArt::kTileColorA));
    EXPECT_TRUE(Is(At(pixels, width, image.left + 3 * qx, image.top + qy), SkinArt::kTileColorB));
    EXPECT_TRUE(Is(At(pixels, width, image.left + qx, image.top + 3 * qy), SkinArt::kTileColorB));
    EXPECT_TRUE(Is(At(pixels, width, image.left + 3 * qx, image.top + 3 * qy), SkinArt::kTileColorA));
  }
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
  // Corners keep this size in both directions. The edges keep it across and fill the rest along,
  // which for the top edge is 100 - 2p pixels, and the centre fills what is left.
  const int p = SkinArt::kBoxPart;
  // Part index (SkinArt's order) and the part's rectangle in the box.
  const struct {
    // Right and bottom are exclusive, so neighbouring parts share a number: the top edge begins at
    // p, where the top left corner ends.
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
    // The count has to equal the rectangle's area, so each part fills its place completely and
    // none spills into another.
    EXPECT_EQ(rect.Width() * rect.Height(),
              SkinTest::CountPixels(pixels, width, rect, [color](uint32_t q) { return Is(q, color); }));
  }
}

TEST(ImageElements, AFilmStripMeterShowsTheFrameOfItsValueAndFollowsIt) {
  // Eight frames span the range from 0 to 1 in seven steps: the value 1 shows frame 7, and 3/7
  // shows frame 3.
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
  // The colour names the frame, so any other frame on show leaves this box empty and fails the
  // size checks.
  SPixelBox meter = FindColor(pixels, width, height, SkinArt::MeterFrameColor(7));
  EXPECT_EQ(SkinArt::kMeterWidth, meter.Width());
  EXPECT_EQ(SkinArt::kMeterFrameHeight, meter.Height());
  // The value is set from code and not with the mouse, so the meter has to hear of the change from
  // its parameter and repaint.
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
  // The skin names the track and the thumb. The filled track and the thumb's mask are the files
  // with "_selected" and "_mask" added to those names.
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
  // A thumb drawn without its mask would be the full width here.
  EXPECT_EQ(SkinArt::kThumbWidth - 4, thumb.Width());
  EXPECT_EQ(SkinArt::kThumbHeight, thumb.Height());
  // Filled from the bottom up to the thumb's centre, the plain track above.
  const SPixelBox filled = FindColor(pixels, width, height, SkinArt::kTrackSelectedColor);
  const SPixelBox track = FindColor(pixels, width, height, SkinArt::kTrackColor);
  ASSERT_FALSE(filled.IsEmpty());
  ASSERT_FALSE(track.IsEmpty());
  EXPECT_EQ(SkinArt::kTrackWidth, filled.Width());
  // The two pictures together must span the whole track, with the thumb covering the place where
  // they meet.
  EXPECT_EQ(SkinArt::kTrackHeight, filled.bottom - track.top);
  // The thumb covers the filled part's top half of its own height.
  EXPECT_NEAR(SkinArt::kTrackHeight / 2, filled.bottom - thumb.Center().y, 1);
  // A box's bottom is exclusive, so equal numbers mean that the filled part starts in the row
  // right under the thumb.
  EXPECT_EQ(thumb.bottom, filled.top);
  // The drag's range is the track's length: 25 of 100 pixels up is a quarter.
  const HWND root = host.skin.GetHandle();
  // The drag starts on the thumb's centre and moves 25 pixels up: 0.5 + 25 / 100 = 0.75. The
  // tolerance allows for the thumb's rounding to whole pixels.
  const POINT at = thumb.Center();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 25}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 25}, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  EXPECT_NEAR(0.75f, v->GetValue(), 0.02f);
}

// A button steps its parameter one position per click; past the last
// position it wraps to the first unless "loop" is exactly "false".
TEST(ImageElements, OnlyLoopFalseStopsAButtonAtItsLastPosition) {
  // The parameter has the positions 0, 1 and 2 and starts at 1. The first click reaches the last
  // position, 2; the second wraps to 0, or stays at 2 when looping is off. "no" counts as looping,
  // like any text but "false" in this table.
  const struct {
    const char* loop;  // null: absent
    float afterLast;
  } kLoops[] = {{nullptr, 0.f}, {"true", 0.f}, {"no", 0.f}, {"false", 2.f}};
  // The invisible form holds a picture it fits, so it can be found and hit.
  const struct {
    // The opening text stops before its closing bracket, so that the loop attribute can be added
    // between the two pieces.
    const char *open, *close;
  } kButtons[] = {
      // Three frames: a film-strip button has as many positions as frames.
      {"<IMAGE_PARAM_BUTTON param_id=\"p\" image=\"strip2.bmp\" images_count=\"3\"", "/>"},
      {"<INVISIBLE_PARAM_BUTTON param_id=\"p\"", "><IMAGE image=\"strip2.bmp\"/></INVISIBLE_PARAM_BUTTON>"},
  };
  for (const auto& button : kButtons)
    for (const auto& c : kLoops) {
      SCOPED_TRACE(std::string(button.open) + " loop=" + (c.loop ? c.loop : "(absent)"));
      CArtSkin art("loop");
      CSkinWindowHost host;
      const std::string loop = c.loop ? std::string(" loop=\"") + c.loop + "\"" : std::string();
      ASSERT_TRUE(
          art.Load(host, Skin(160, 160,
                              "<PARAM id=\"p\" type=\"integer\" min=\"0\" max=\"2\" default=\"1\"/>\n" +
                                  std::string(button.open) + loop + button.close)));
      auto* p = Vexa::SkinEngine::FindParamObject("p", host.skin.GetSkinModel().GetObjects());
      ASSERT_TRUE(p);
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels = host.Capture(width, height);
      const SPixelBox box = FindNonWhite(pixels, width, height);
      // The width is the same for both forms, since the invisible button is as large as the
      // picture it holds. The centre of the box is therefore a sure hit on either.
      ASSERT_EQ(SkinArt::kStripWidth, box.Width());
      Click(host.skin.GetHandle(), box.Center());
      // Checked between the clicks, because a button that had not moved yet would make the second
      // result meaningless.
      EXPECT_EQ(2.f, p->GetValue());
      Click(host.skin.GetHandle(), box.Center());
      EXPECT_EQ(c.afterLast, p->GetValue());
    }
}

// Counts how often its action runs. The count belongs to the test and is held by reference, so it
// must outlive the command.
class CCountingCommand : public Vexa::Core::ICommand {
 public:
  explicit CCountingCommand(int& count) : m_count(count) {}
  void Execute() override { ++m_count; }

 private:
  int& m_count;
};

// Without "width" or "height" an invisible form takes the size of what it
// holds along that axis; a given one stays as given. Its content sits at
// its top left (the column's cross axis follows the child's "h_align"), so
// the hit area starts at the picture's corner.
TEST(ImageElements, AnInvisibleFormFitsWhatItHoldsAlongEachAxisWithoutASize) {
  // Smaller than every given size in the table, so a form with its own width or height reaches
  // beyond the picture.
  const int kW = 40, kH = 24;  // the held picture's size
  const struct {
    const char* size;
    int width, height;
  } kSizes[] = {{"", kW, kH},
                {" width=\"60\"", 60, kH},
                {" height=\"36\"", kW, 36},
                {" width=\"60\" height=\"36\"", 60, 36}};
  // A press on the switch holds its parameter at 1; a click on the button
  // sets its boolean, on the action button runs the action.
  enum EKind { kSwitch, kButton, kAction };
  // All three elements get the same body, with both a parameter and an action named on it; the
  // kind says which effect proves a hit.
  const struct {
    const char* element;
    EKind kind;
  } kElements[] = {{"INVISIBLE_PARAM_TOGGLE_SWITCH", kSwitch},
                   {"INVISIBLE_PARAM_BUTTON", kButton},
                   {"INVISIBLE_ACTION_BUTTON", kAction}};
  for (const auto& e : kElements)
    for (const auto& c : kSizes) {
      SCOPED_TRACE(std::string(e.element) + c.size);
      CArtSkin art("invisible_fit");
      // Declared before the action, and the action before the host, so they are destroyed in the
      // safe order: first the host that uses the action, then the action, then the count its
      // command writes to.
      int runs = 0;
      Vexa::DataModel::Objects::CAction action(new CCountingCommand(runs), 1);
      CSkinWindowHost host;
      // The action is added before the load, because the element looks up its name while it is
      // being built.
      ASSERT_TRUE(host.skin.GetSkinModel().AddAction("ping", &action, 0));
      // The picture is given a size of its own and set to the left, and the form aligns its
      // content to the top left. A larger form therefore extends to the right and below, and the
      // picture's corner is also the form's.
      const std::string body =
          "<PARAM id=\"p\" type=\"boolean\"/>\n<" + std::string(e.element) +
          " param_id=\"p\" action=\"ping\" internal_h_align=\"left\" "
          "internal_v_align=\"top\"" +
          c.size + ">\n  <IMAGE image=\"tile.bmp\" repeat=\"true\" h_align=\"left\" width=\"" +
          std::to_string(kW) + "\" height=\"" + std::to_string(kH) + "\"/>\n</" + e.element + ">";
      ASSERT_TRUE(art.Load(host, Skin(160, 120, body)));
      // Made only where an element binds it.
      auto* p = Vexa::SkinEngine::FindParamObject("p", host.skin.GetSkinModel().GetObjects());
      // On the action button a missing parameter is fine: it does not bind "p", and the probe
      // below tests the pointer before each use.
      ASSERT_TRUE(p || e.kind == kAction);
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels = host.Capture(width, height);
      // The form itself draws nothing, so the held picture is all that can be found. It gives the
      // origin for the probes.
      const SPixelBox picture = FindNonWhite(pixels, width, height);
      ASSERT_EQ(kW, picture.Width());
      ASSERT_EQ(kH, picture.Height());
      const HWND root = host.skin.GetHandle();
      // Pressed at the point (relative to the picture) and released there.
      const auto hits = [&](int x, int y) {
        const POINT at = {picture.left + x, picture.top + y};
        // The count keeps growing over the probes, so a hit is a rise since this point and not a
        // count above zero.
        const int runsBefore = runs;
        SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
        SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
        VexaTest::PumpFor(10);
        // Read while the button is down: a switch is back at 0 after the release.
        const bool held = p && p->GetValue() == 1.f;
        SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
        VexaTest::PumpFor(10);
        // Read after the release, when a button has taken its click and keeps its new value.
        const bool set = p && p->GetValue() == 1.f;
        // Puts the boolean back, or the next hit would switch it from 1 to 0 and look like a miss.
        if (p) p->SetValue(0.f);
        return e.kind == kSwitch ? held : e.kind == kButton ? set : runs > runsBefore;
      };
      // For the 60-wide form this presses at (58, 22), to the right of the 40-wide picture, so
      // only the form's own area can explain the hit. The misses are tried 2 pixels outside, at
      // (62, 12) and (30, 26), which pins each edge to within a few pixels.
      EXPECT_TRUE(hits(c.width - 2, c.height - 2)) << "inside, at the far corner";
      EXPECT_FALSE(hits(c.width + 2, c.height / 2)) << "right of it";
      EXPECT_FALSE(hits(c.width / 2, c.height + 2)) << "below it";
    }
}

// The open menu's handle, asked of the menu window itself.
HMENU OpenMenuHandle() {
  // "#32768" is the window class Windows uses for pop-up menus, and MN_GETHMENU asks such a window
  // for its menu. Null means that no menu is showing yet, so the function can be called repeatedly
  // until one appears.
  const HWND window = VexaTest::FindVisibleProcessWindow("#32768");
  return window ? reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)) : nullptr;
}

// Reads the items by position, so their command ids need not be known. A text longer than the
// buffer is cut, and a failed count of -1 skips the loop and gives an empty list.
std::vector<std::string> MenuTexts(HMENU menu) {
  std::vector<std::string> texts;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
    texts.push_back(text);
  }
  return texts;
}

// A click opens the real pop-up menu of the parameter's values, written
// with the element's value-to-text attributes; the item chosen with the
// keyboard becomes the value.
TEST(ImageElements, AMenuButtonListsTheValuesInItsOwnTextsAndWritesTheChosenOne) {
  // Both forms must give the same menu. The second draws nothing of its own and is found and
  // clicked through the picture inside it.
  const char* const kButtons[] = {
      "<IMAGE_PARAM_MENU_BUTTON param_id=\"m\" image=\"switch.bmp\" value_format=\".1\" "
      "content=\"Mode {value}\"/>",
      "<INVISIBLE_PARAM_MENU_BUTTON param_id=\"m\" value_format=\".1\" content=\"Mode {value}\">"
      "<IMAGE image=\"switch.bmp\"/></INVISIBLE_PARAM_MENU_BUTTON>",
  };
  for (const char* button : kButtons) {
    SCOPED_TRACE(button);
    CArtSkin art("menu");
    CSkinWindowHost host;
    ASSERT_TRUE(art.Load(host, Skin(120, 80,
                                    "<PARAM id=\"m\" type=\"integer\" min=\"0\" max=\"3\" default=\"1\"/>\n" +
                                        std::string(button))));
    auto* m = Vexa::SkinEngine::FindParamObject("m", host.skin.GetSkinModel().GetObjects());
    ASSERT_TRUE(m);
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    const SPixelBox picture = FindColor(pixels, width, height, SkinArt::kSwitchColor);
    ASSERT_EQ(SkinArt::kSwitchWidth, picture.Width());
    VexaTest::CInputLock input;
    // Declared before the visit, whose function fills it through a reference.
    std::vector<std::string> texts;
    // Set up before the click: a pop-up menu runs its own message loop, so whatever reads it and
    // answers it has to be waiting already.
    GUIWidgetsTest::CMenuVisit visit(&OpenMenuHandle, [&](HWND window, HMENU menu) {
      texts = MenuTexts(menu);
      // The menu opens with no item highlighted. The first Down goes to item 0 and the fourth to
      // item 3, and Return then chooses it. The keys are posted, so they are handled after this
      // function has returned to the menu.
      GUIWidgetsTest::PostMenuKeys(window, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    });
    Click(host.skin.GetHandle(), picture.Center());
    // The texts are filled in by the visit, so nothing about them is checked until it is known to
    // have happened.
    ASSERT_TRUE(VexaTest::PumpUntil([&] { return visit.Visited(); }, 2000));
    EXPECT_FALSE(visit.Escaped());
    // ".1" asks for one decimal, and "content" puts the number into the text: the value 2 becomes
    // "Mode 2.0". The parameter is an integer, so its range of 0 to 3 gives four items.
    EXPECT_EQ(std::vector<std::string>({"Mode 0.0", "Mode 1.0", "Mode 2.0", "Mode 3.0"}), texts);
    EXPECT_EQ(3.f, m->GetValue());
    // Choosing an item must also close the menu, or it would still hold the input when the next
    // form is tried.
    EXPECT_EQ(nullptr, VexaTest::FindVisibleProcessWindow("#32768"));
  }
}

// The filled picture shows over the part of the track the value covers,
// from the low end (the bottom, or the left when horizontal) after
// "margin_before", over the track less both margins.
TEST(ImageElements, ALinearMeterRevealsItsFilledPictureUpToTheValuesPosition) {
  // The track is 100 pixels long, so 0.3 fills 30 rows. With margins of 10 and 20 the value moves
  // over 70 pixels: 0.5 gives 35, and the 10 of the lower margin are filled as well, 45 in all.
  const struct {
    const char* attributes;
    float value;
    int filled;  // rows from the bottom, or columns from the left
    bool horizontal;
  } kCases[] = {
      {"", 0.3f, 30, false},
      {"", 0.f, 0, false},
      {"", 1.f, 100, false},
      {" margin_before=\"10\" margin_after=\"20\"", 0.5f, 10 + 35, false},
      {" orientation=\"horizontal\"", 0.5f, SkinArt::kTrackWidth / 2, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.attributes) + " at " + std::to_string(c.value));
    CArtSkin art("linear_meter");
    CSkinWindowHost host;
    // The default of 0.7 is none of the tested values, so each case is a real change that the
    // meter has to follow after loading.
    ASSERT_TRUE(art.Load(host, Skin(100, 140,
                                    "<PARAM id=\"v\" min=\"0\" max=\"1\" default=\"0.7\"/>\n"
                                    "<IMAGE_PARAM_LINEAR_METER param_id=\"v\" image=\"track.bmp\"" +
                                        std::string(c.attributes) + "/>")));
    auto* v = Vexa::SkinEngine::FindParamObject("v", host.skin.GetSkinModel().GetObjects());
    ASSERT_TRUE(v);
    v->SetValue(c.value);
    VexaTest::PumpFor(20);
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    const SPixelBox meter = FindNonWhite(pixels, width, height);
    ASSERT_EQ(SkinArt::kTrackWidth, meter.Width());
    ASSERT_EQ(SkinArt::kTrackHeight, meter.Height());
    int wrong = 0;
    for (int y = 0; y < meter.Height(); ++y)
      for (int x = 0; x < meter.Width(); ++x) {
        // Rows are counted from the bottom: of 100 rows the lowest, y = 99, is number 0. With 30
        // filled, y = 70 is number 29 and still filled, while y = 69 is the first plain one.
        const bool filled = c.horizontal ? x < c.filled : meter.Height() - 1 - y < c.filled;
        const uint32_t color = filled ? SkinArt::kTrackSelectedColor : SkinArt::kTrackColor;
        if (!Is(At(pixels, width, meter.left + x, meter.top + y), color)) ++wrong;
      }
    EXPECT_EQ(0, wrong);
  }
}

}  // namespace

namespace {

// Gives the action something to hold; the test using it looks at the skin and does not click.
class CNoCommand : public Vexa::Core::ICommand {
 public:
  void Execute() override {}
};

// Called once per window by EnumThreadWindows, with the address of the result list in data. It
// must return TRUE to go on to the next window. A name that cannot be read stays empty and does
// not match.
BOOL CALLBACK NoteTooltip(HWND window, LPARAM data) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof(name));
  if (std::string(name) == TOOLTIPS_CLASSA) reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// The tooltip windows of this thread whose owner is inside the frame.
int CountTooltipsOf(HWND frame) {
  // Tooltips are top-level windows and not children of the frame, so they have to be sought among
  // all windows of the thread and told apart by their owner.
  std::vector<HWND> all;
  EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, reinterpret_cast<LPARAM>(&all));
  int owned = 0;
  for (HWND tip : all) {
    const HWND owner = GetWindow(tip, GW_OWNER);
    // The owner may be a window deep inside the frame, so it is traced up to its root before the
    // comparison. This leaves out tooltips without an owner and those of other frames.
    if (owner && GetAncestor(owner, GA_ROOT) == frame) ++owned;
  }
  return owned;
}

TEST(ImageElements, ASkinWithEveryImageControlLoadsAndDrawsEachOnesArt) {
  CArtSkin art("all_controls");
  // Before the host: the skin refers to it until it goes.
  Vexa::DataModel::Objects::CAction ping(new CNoCommand, 1);
  CSkinWindowHost host;
  std::ifstream fixture(SkinTest::NativeFixturePath("controls/all_controls.xml"));
  // A fixture that cannot be opened gives an empty text here, which the next check turns into a
  // clear failure.
  const std::string xml((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(xml.empty());
  // Added before the load so that the fixture's action buttons find it by name.
  ASSERT_TRUE(host.skin.GetSkinModel().AddAction("ping", &ping, 0));
  ASSERT_TRUE(art.Load(host, xml));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const std::string png = VexaTest::SaveScreenshot("skin-image-controls", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());
  const SPixelBox all{0, 0, width, height};
  // Each colour stands for one piece of art, so a control that failed to load or drew the wrong
  // frame is named in the message. More than 20 pixels are asked for, which a few stray pixels
  // cannot reach.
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
      {"action button", SkinArt::kSwitchHoverColor},
  };
  for (const auto& a : kArtColors)
    EXPECT_GT(SkinTest::CountPixels(pixels, width, all, [&a](uint32_t p) { return Is(p, a.color); }), 20)
        << a.what;
  // Counting by owner shows that the tooltips belong to windows of this frame, not just that some
  // exist in the thread.
  EXPECT_EQ(3, CountTooltipsOf(host.Frame())) << "each tooltip attached to its widget";
}

}  // namespace
