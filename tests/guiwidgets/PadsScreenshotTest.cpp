/*
 * Renders a joystick pad and a zoom selector in real windows, checks a few telling pixels of each,
 * and saves both on one sheet as a screenshot. Each widget is captured inside its own block, so
 * its window is gone before the next one opens. The captures are pasted into SSheet, which tints
 * their white background to make the pads stand out. The pixel checks use the raw capture, before
 * that tint.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "Graphics/Win32/CBitmap.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

// Colours are 0xRRGGBB with a zero top byte, the form in which captured pixels are compared.
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kPad = 0xE8E8E8u;  // the pads' area, drawn where they leave white
constexpr uint32_t kThumbFill = 0x3060C0u;
constexpr uint32_t kThumbRim = 0x102040u;
constexpr uint32_t kBand = 0xD02020u;

// A 16 x 16 thumb: a dark rim round a blue square.
std::unique_ptr<Vexa::Graphics::ISharedImage> MakeThumb() {
  constexpr int side = 16;
  Vexa::Graphics::CDIBBitmap bitmap(32, C2DSize(side, side));
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  // If the bitmap has no bits the loop is skipped.
  for (int i = 0; bits && i < side * side; ++i) {
    const int x = i % side, y = i / side;
    // The rim is 2 pixels wide, which leaves a 12 x 12 square of the fill colour.
    bits[i] = x < 2 || y < 2 || x >= side - 2 || y >= side - 2 ? kThumbRim : kThumbFill;
  }
  // If the created image lacks this interface the cast gives null, and the test stops at its check
  // of the thumb.
  return std::unique_ptr<Vexa::Graphics::ISharedImage>(
      dynamic_cast<Vexa::Graphics::ISharedImage*>(bitmap.CreateImage()));
}

struct SSheet {
  SSheet(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, kWhite) {}
  // Copies a capture of w x h pixels to (left, top) and clips it at the right and bottom edges.
  // There is no clipping on the other two sides, so left and top must not be negative.
  void Paste(const std::vector<uint32_t>& shot, int w, int h, int left, int top) {
    for (int y = 0; y < h && top + y < height; ++y)
      for (int x = 0; x < w && left + x < width; ++x) {
        const uint32_t p = shot[static_cast<size_t>(y) * w + x];
        pixels[static_cast<size_t>(top + y) * width + left + x] = p == kWhite ? kPad : p;
      }
  }
  int width, height;
  std::vector<uint32_t> pixels;
};

TEST(PadsScreenshot, JoystickAtAQuarterAndThreeQuartersAndAZoomSelectorMidDrag) {
  VexaTest::CInputLock lock;
  // Fits a pad 120 wide at x = 15 and one 200 wide at x = 150, both 100 high, with a strip of the
  // sheet's white around them.
  SSheet sheet(360, 130);

  CRecordingParam x(kParamTypeFloat, 0.f, 1.f, 0.25f), y(kParamTypeFloat, 0.f, 1.f, 0.75f),
      z(kParamTypeFloat, 0.f, 1.f);
  CGUIImageParamJoystick stick(&x, &y, &z);
  auto thumb = MakeThumb();
  ASSERT_TRUE(thumb);
  // All five image slots get the same thumb, so the picture does not depend on which of them is
  // shown.
  for (int s = 0; s < 5; ++s) stick.GetJoystickGraphics().GetImages().SetNormalImage(s, *thumb, nullptr);
  stick.SetSize(C2DSize(120, 100));
  // Margins of 10 on a 120 x 100 widget leave a travel of 100 x 80 for the thumb's hot spot.
  stick.GetJoystickGraphics().SetHMargin(10);
  stick.GetJoystickGraphics().SetVMargin(10);
  {
    CFramedWidget frame(stick, "joystick screenshot");
    ASSERT_TRUE(frame.created);
    frame.MoveTo(900, 60);
    const std::vector<uint32_t> shot = frame.Capture();
    // Hot spot (trunc(0.25 * 100 + 0.5) + 10, trunc(0.25 * 80 + 0.5) + 10) = (35, 30).
    EXPECT_EQ(kThumbFill, shot[static_cast<size_t>(30 * frame.width + 35)]);
    // The 16 x 16 thumb is centred on the hot spot, so its top left corner is (35 - 8, 30 - 8) =
    // (27, 22). The pixel just above it must still be background.
    EXPECT_EQ(kThumbRim, shot[static_cast<size_t>(22 * frame.width + 27)]);
    EXPECT_EQ(kWhite, shot[static_cast<size_t>(21 * frame.width + 27)]);
    sheet.Paste(shot, frame.width, frame.height, 15, 15);
  }

  CRecordingParam mx(kParamTypeFloat, 0.f, 1.f), my(kParamTypeFloat, 0.f, 1.f),
      xZoom(kParamTypeFloat, 1.f, 10.f, 1.f, 1.f), xOffset(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.5f),
      yZoom(kParamTypeFloat, 1.f, 10.f, 1.f, 1.f), yOffset(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.5f);
  CGUIXYZoomSelector selector(&mx, &my, &xZoom, &xOffset, &yZoom, &yOffset);
  selector.SetSize(C2DSize(200, 100));
  // Must equal kBand, which the checks below look for.
  selector.GetSelectorGraphics().SetSelectionColor(Vexa::Graphics::CRGBColor(0xD0, 0x20, 0x20));
  {
    CFramedWidget frame(selector, "zoom selector screenshot");
    ASSERT_TRUE(frame.created);
    frame.MoveTo(900, 260);
    CInputSender input(frame.Handle());
    input.Mouse(WM_LBUTTONDOWN, 30, 20, MK_LBUTTON);
    input.Drag(100, 60);
    input.Drag(139, 74);
    // Captured with the button still down, because the selection band belongs to the drag in
    // progress.
    const std::vector<uint32_t> shot = frame.Capture();
    EXPECT_EQ(kBand, shot[static_cast<size_t>(20 * frame.width + 30)]);
    EXPECT_EQ(kBand, shot[static_cast<size_t>(74 * frame.width + 139)]);
    // Both corners of the band are coloured but a point inside it stays white, so the band is an
    // outline and not a filled area.
    EXPECT_EQ(kWhite, shot[static_cast<size_t>(50 * frame.width + 80)]);
    sheet.Paste(shot, frame.width, frame.height, 150, 15);
    // Ends the drag while the window still exists.
    input.Mouse(WM_LBUTTONUP, 139, 74);
  }

  const std::string path =
      VexaTest::SaveScreenshot("joystick_and_zoom_selector", sheet.pixels.data(), sheet.width, sheet.height);
  // An empty path means that nothing was saved; the next check reopens the file to prove that it
  // is there.
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::ifstream(path).good()) << path;
}

}  // namespace
