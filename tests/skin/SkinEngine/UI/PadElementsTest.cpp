// The pads in loaded skins, driven with mouse messages: the XY pad, the zoom
// selector, the scratch pad and the joystick.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "SkinEngine/ObjectLookups.h"
#include "gui/Support/TestWindow.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"
#include "skin/tools/SkinArt.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using Vexa::DataModel::Objects::ICaptureParam;

// A skin written from text into a private folder.
class CTextSkin {
 public:
  // The name keeps the folders of different tests apart.
  explicit CTextSkin(const std::string& name) : m_folder("pad_elements_" + name) {}
  // Returns true only when the file was read and the skin counts as loaded. The report is off
  // unless asked for, so that a test which expects no message box does not get one.
  bool Load(CSkinWindowHost& host, const std::string& xml, bool report = false) {
    const std::string path = m_folder.Path("skin.xml");
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the load reads it.
    std::ofstream(path) << xml;
    host.skin.SetShowReport(report);
    return host.LoadPath(path) && host.skin.IsLoaded();
  }
  // Lets a test put pictures beside skin.xml; do that before Load, as the skin names them by file
  // name alone.
  SkinTest::CAssetSkinFolder& Folder() { return m_folder; }

 private:
  // The tests declare the CTextSkin before the host, so the window is gone before this folder
  // object is destroyed.
  SkinTest::CAssetSkinFolder m_folder;
};

// Wraps the body in a root with a black background, which lets tests search for coloured pixels
// and compare the rest with 0. The warnings flag only sets the skin's attribute; showing them in a
// box also needs the report flag of Load.
std::string Skin(int width, int height, const std::string& body, bool warnings = false) {
  return "<SKIN width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" background_color=\"#000000\" show_warnings=\"" + (warnings ? "true" : "false") + "\">\n" + body +
         "\n</SKIN>\n";
}

// Valid only after a load; the tests check for null before using the result.
ICaptureParam* Param(CSkinWindowHost& host, const char* id) {
  return Vexa::SkinEngine::FindParamObject(id, host.skin.GetSkinModel().GetObjects());
}

// The keys are the buttons held during the move: none for a plain move, MK_LBUTTON while dragging.
void Move(HWND root, POINT at, WPARAM keys = 0) { SkinTest::SendMouse(root, at, WM_MOUSEMOVE, keys); }

// A full drag in one step. The first move matters: a light widget takes it as its enter, so the
// press that follows reaches a widget that already has the mouse.
void Drag(HWND root, POINT from, POINT to) {
  Move(root, from);
  SkinTest::SendMouse(root, from, WM_LBUTTONDOWN, MK_LBUTTON);
  Move(root, to, MK_LBUTTON);
  // The keys are 0 because a button-up message no longer counts the released button as held.
  SkinTest::SendMouse(root, to, WM_LBUTTONUP, 0);
  // Lets the window work through its pending messages before the caller reads the parameters.
  VexaTest::PumpFor(20);
}

TEST(PadElements, AnXYPadWritesTheMousePositionAcrossAndUpIntoItsTwoParameters) {
  CTextSkin text("xy");
  CSkinWindowHost host;
  ASSERT_TRUE(text.Load(host, Skin(101, 101,
                                   "<PARAM id=\"px\" min=\"0\" max=\"1\" default=\"0.25\"/>\n"
                                   "<PARAM id=\"py\" min=\"0\" max=\"1\" default=\"0.25\"/>\n"
                                   "<XY_PARAM_PAD x_param_id=\"px\" y_param_id=\"py\" width=\"101\" "
                                   "height=\"101\"/>")));
  // Both start at 0.25, a value no case expects, so a pad that writes nothing fails.
  ICaptureParam* x = Param(host, "px");
  ICaptureParam* y = Param(host, "py");
  ASSERT_TRUE(x && y);
  // Of 101 pixels the last has index 100, so a position is the index over 100. Y counts from the
  // bottom: row 1 gives (100 - 1) / 100 = 0.99 and row 100 gives 0.
  const struct {
    POINT at;
    float x, y;
  } kCases[] = {
      {{50, 100}, 0.5f, 0.f},  // column 50 of the bottom row
      {{1, 1}, 0.01f, 0.99f},
      {{100, 50}, 1.f, 0.5f},
  };
  const HWND root = host.skin.GetHandle();
  // The first move over a light widget is its enter, which writes nothing.
  Move(root, POINT{30, 30});
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    Move(root, c.at);
    // Press and release at the same point: a click without any dragging is enough to write both
    // values.
    SkinTest::SendMouse(root, c.at, WM_LBUTTONDOWN, MK_LBUTTON);
    SkinTest::SendMouse(root, c.at, WM_LBUTTONUP, 0);
    VexaTest::PumpFor(10);
    EXPECT_FLOAT_EQ(c.x, x->GetValue());
    EXPECT_FLOAT_EQ(c.y, y->GetValue());
  }
}

TEST(PadElements, ARubberBandOnTheZoomSelectorMultipliesTheBoundZoomsByTheViewOverItsSize) {
  CTextSkin text("zoom");
  CSkinWindowHost host;
  ASSERT_TRUE(text.Load(host, Skin(200, 100,
                                   "<PARAM id=\"zx\" min=\"1\" max=\"10\" default=\"1\"/>\n"
                                   "<PARAM id=\"zy\" min=\"1\" max=\"10\" default=\"1\"/>\n"
                                   "<XY_ZOOM_SELECT_PAD x_zoom_param_id=\"zx\" y_zoom_param_id=\"zy\" "
                                   "width=\"200\" height=\"100\"/>")));
  ICaptureParam* zx = Param(host, "zx");
  ICaptureParam* zy = Param(host, "zy");
  ASSERT_TRUE(zx && zy);
  // 50 x 20 pixels of 200 x 100.
  Drag(host.skin.GetHandle(), POINT{10, 10}, POINT{59, 29});
  // Both ends of the band count: columns 10 to 59 are 50, and 200 / 50 = 4; rows 10 to 29 are 20,
  // and 100 / 20 = 5.
  EXPECT_FLOAT_EQ(4.f, zx->GetValue());
  EXPECT_FLOAT_EQ(5.f, zy->GetValue());
  // The view follows the parameters: half of it zooms twice as far again.
  Drag(host.skin.GetHandle(), POINT{10, 10}, POINT{109, 59});
  // The new factors multiply the zooms already there: 4 * 200 / 100 = 8 and 5 * 100 / 50 = 10,
  // which just reaches the maximum of 10.
  EXPECT_FLOAT_EQ(8.f, zx->GetValue());
  EXPECT_FLOAT_EQ(10.f, zy->GetValue());
  // Written from outside, too.
  zx->SetValue(1.f);
  zy->SetValue(1.f);
  // The first drag again. It gives 4 and 5 only if the pad starts from the written 1; from the old
  // zoom of 8 it would ask for 32.
  Drag(host.skin.GetHandle(), POINT{10, 10}, POINT{59, 29});
  EXPECT_FLOAT_EQ(4.f, zx->GetValue());
  EXPECT_FLOAT_EQ(5.f, zy->GetValue());
}

// The zoom selector's band in its colour, white unless "color" says otherwise.
TEST(PadElements, TheZoomSelectorsBandIsDrawnInItsColour) {
  const struct {
    const char* color;  // null: absent
    uint32_t expected;
  } kCases[] = {{nullptr, 0xFFFFFFu}, {"#FF0000", 0xFF0000u}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.color ? c.color : "(absent)");
    CTextSkin text("zoom_color");
    CSkinWindowHost host;
    // For the null case the attribute is left out entirely, not written empty, so the default
    // colour is tested.
    const std::string color = c.color ? std::string(" color=\"") + c.color + "\"" : std::string();
    ASSERT_TRUE(
        text.Load(host, Skin(200, 100, "<XY_ZOOM_SELECT_PAD width=\"200\" height=\"100\"" + color + "/>")));
    const HWND root = host.skin.GetHandle();
    Move(root, POINT{20, 20});
    SkinTest::SendMouse(root, POINT{20, 20}, WM_LBUTTONDOWN, MK_LBUTTON);
    Move(root, POINT{80, 60}, MK_LBUTTON);
    int width = 0, height = 0;
    // Captured while the button is still down, as the band belongs to the drag in progress.
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    // Ends the drag before the window is destroyed.
    SkinTest::SendMouse(root, POINT{80, 60}, WM_LBUTTONUP, 0);
    const SkinTest::SPixelBox band =
        SkinTest::FindPixels(pixels, width, height, [&](uint32_t p) { return p == c.expected; });
    EXPECT_EQ(20, band.left);
    EXPECT_EQ(20, band.top);
    // The box's right and bottom are one past the last pixel: a band from 20 to 80 with both ends
    // drawn gives 81, and one from 20 to 60 gives 61.
    EXPECT_EQ(81, band.right);
    EXPECT_EQ(61, band.bottom);
    // An outline: the inside keeps the background.
    EXPECT_EQ(0u, pixels[static_cast<size_t>(40) * width + 50]);
  }
}

TEST(PadElements, PadsWithoutAnyAxisWarnAndAreStillBuiltButTheZoomSelectorWarnsNothing) {
  VexaTest::CInputLock lock;
  CTextSkin text("warnings");
  CSkinWindowHost host;
  // Watches before the load starts, since the box comes up during it.
  VexaTest::CBoxWatcher watcher("Skin Parsing Warning");
  // Needs both flags: show_warnings in the skin and the report on the host. The load must still
  // succeed, because a missing axis is a warning and not an error.
  ASSERT_TRUE(text.Load(host,
                        Skin(200, 100,
                             "<ROW>\n"
                             "<XY_PARAM_PAD id=\"xy\" width=\"20\" height=\"20\"/>\n"
                             "<XYZ_PARAM_SCRATCH_PAD id=\"sp\" width=\"20\" height=\"20\"/>\n"
                             "<XYZ_IMAGE_PARAM_JOYSTICK id=\"js\" width=\"20\" height=\"20\"/>\n"
                             "<XY_ZOOM_SELECT_PAD id=\"zs\" width=\"20\" height=\"20\"/>\n"
                             "</ROW>\n"
                             "<PARAM_TEXT param_id=\"xy.x_value\"/><PARAM_TEXT param_id=\"sp.x_value\"/>\n"
                             "<PARAM_TEXT param_id=\"js.x_value\"/><PARAM_TEXT param_id=\"zs.x_value\"/>",
                             true),
                        true));
  // The box's text is read only after the wait has ended and the box was found.
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  const std::string& report = watcher.Text();
  for (const char* warning : {"XY_PARAM_PAD, not connected to any parameter (x or y)",
                              "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)",
                              "XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)"})
    EXPECT_NE(std::string::npos, report.find(warning)) << report;
  // The id "zs" and the other pads' texts do not contain this name, so finding it could only mean
  // a warning about the selector.
  EXPECT_EQ(std::string::npos, report.find("XY_ZOOM_SELECT_PAD")) << report;
  // Each went on past the warning to its control rows.
  for (const char* row : {"xy.x_value", "sp.x_value", "js.x_value", "zs.x_value"})
    EXPECT_TRUE(Param(host, row)) << row;
}

TEST(PadElements, AScratchPadDragsEachAxisOverItsPixelRangeAndPublishesTheRanges) {
  CTextSkin text("scratch");
  CSkinWindowHost host;
  // x: 40 kept (-1); y: 0 leaves it alone; z: set and published.
  ASSERT_TRUE(text.Load(host, Skin(100, 100,
                                   "<PARAM id=\"sx\" min=\"0\" max=\"1\" default=\"0\"/>\n"
                                   "<PARAM id=\"sy\" min=\"0\" max=\"1\" default=\"0\"/>\n"
                                   "<XYZ_PARAM_SCRATCH_PAD id=\"sp\" x_param_id=\"sx\" y_param_id=\"sy\" "
                                   "x_pixel_range=\"-1\" y_pixel_range=\"0\" z_pixel_range=\"7\" "
                                   "width=\"100\" height=\"100\"/>\n"
                                   "<PARAM_TEXT param_id=\"sp.x_pixel_range\"/>"
                                   "<PARAM_TEXT param_id=\"sp.y_pixel_range\"/>"
                                   "<PARAM_TEXT param_id=\"sp.z_pixel_range\"/>")));
  // There is no parameter for Z on purpose: its range must be published even though the axis
  // drives nothing.
  ICaptureParam* sx = Param(host, "sx");
  ICaptureParam* sy = Param(host, "sy");
  ICaptureParam* rx = Param(host, "sp.x_pixel_range");
  ICaptureParam* ry = Param(host, "sp.y_pixel_range");
  ICaptureParam* rz = Param(host, "sp.z_pixel_range");
  ASSERT_TRUE(sx && sy && rx && ry && rz);
  // The attribute was -1, yet the object shows the 40 in use, not the number from the skin.
  EXPECT_FLOAT_EQ(40.f, rx->GetValue());
  EXPECT_FLOAT_EQ(0.f, ry->GetValue());
  EXPECT_FLOAT_EQ(7.f, rz->GetValue());
  // 20 pixels right and 20 up: half of X's 40, nothing on Y.
  Drag(host.skin.GetHandle(), POINT{40, 60}, POINT{60, 40});
  // 20 of 40 pixels is half of the 0 to 1 range, added to the start value 0.
  EXPECT_FLOAT_EQ(0.5f, sx->GetValue());
  // Y was dragged 20 pixels as well; a range of 0 switches the axis off.
  EXPECT_FLOAT_EQ(0.f, sy->GetValue());
  // A written range is the pad's: 20 pixels now cover the whole of X.
  rx->SetValue(20.f);
  EXPECT_FLOAT_EQ(20.f, rx->GetValue());
  // 10 of the new 20 pixels add 0.5 to the 0.5 left by the first drag. With the old range of 40
  // the result would be 0.75.
  Drag(host.skin.GetHandle(), POINT{40, 60}, POINT{50, 60});
  EXPECT_FLOAT_EQ(1.f, sx->GetValue());
}

TEST(PadElements, AJoystickAxisConnectedButDisabledPublishesDisabledAndIgnoresDrags) {
  CTextSkin text("joystick");
  CSkinWindowHost host;
  // The copy comes before the load, which looks for the thumb picture beside the skin file.
  ASSERT_TRUE(text.Folder().CopyAsset("thumb.bmp"));
  ASSERT_TRUE(text.Load(
      host, Skin(100, 160,
                 "<PARAM id=\"jx\" min=\"0\" max=\"1\" default=\"0.5\"/>\n"
                 "<PARAM id=\"jy\" min=\"0\" max=\"1\" default=\"0.5\"/>\n"
                 "<XYZ_IMAGE_PARAM_JOYSTICK id=\"js\" x_param_id=\"jx\" x_enabled=\"false\" "
                 "y_param_id=\"jy\" thumb_image=\"thumb.bmp\" width=\"100\" height=\"100\"/>\n"
                 "<PARAM_TEXT param_id=\"js.x_enabled\"/><PARAM_TEXT param_id=\"js.y_enabled\"/>")));
  ICaptureParam* jx = Param(host, "jx");
  ICaptureParam* jy = Param(host, "jy");
  ICaptureParam* xEnabled = Param(host, "js.x_enabled");
  ICaptureParam* yEnabled = Param(host, "js.y_enabled");
  ASSERT_TRUE(jx && jy && xEnabled && yEnabled);
  // Disabled wins over connected for X. Y has no "x_enabled" counterpart in the skin and is
  // enabled by default.
  EXPECT_FLOAT_EQ(0.f, xEnabled->GetValue());
  EXPECT_FLOAT_EQ(1.f, yEnabled->GetValue());
  // Drag the thumb right and up.
  int width = 0, height = 0;
  // The thumb is found by its colour in the picture, so the test does not depend on where the
  // joystick places it.
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const SkinTest::SPixelBox thumb =
      SkinTest::FindPixels(pixels, width, height, [](uint32_t p) { return p == SkinArt::kThumbColor; });
  // Checks that the whole thumb was found and nothing else of its colour; otherwise the centre
  // used for the drag would be off.
  EXPECT_EQ(SkinArt::kThumbWidth, thumb.Width());
  EXPECT_EQ(SkinArt::kThumbHeight, thumb.Height());
  // Moves along both axes at once, so a single drag shows X ignored and Y followed. Up is the
  // smaller y.
  Drag(host.skin.GetHandle(), thumb.Center(), POINT{thumb.Center().x + 20, thumb.Center().y - 20});
  EXPECT_FLOAT_EQ(0.5f, jx->GetValue()) << "the disabled axis moved";
  // From the default 0.5, 20 / 100 upwards gives 0.7. The tolerance allows for rounding in the
  // float arithmetic.
  EXPECT_NEAR(0.7f, jy->GetValue(), 1e-5) << "20 of the thumb's 100 pixels of travel";
}

}  // namespace
