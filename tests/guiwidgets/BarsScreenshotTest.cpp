/*
 * Builds one scene of sliders, linear meters, a film meter and a framed group box, shows it in a
 * window, saves a screenshot and checks three of its pixels. The parameters come first, then the
 * widgets bound to them, then the root that takes the widgets as children. The window lives in an
 * inner scope, so it is gone before the children are detached, and the pixel checks read a capture
 * of that same window.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/LinearBarTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

// A frame of dark corners, striped edges and a light tiled centre.
void FillFrame(CImageGroupBoxGraphics& box) {
  using Box = CImageGroupBoxGraphics;
  for (int i = 0; i < Box::ePartCount; ++i) {
    const bool corner = i < Box::eTop, centre = i == Box::eCenter;
    // Left and right pieces are 12 wide and 4 high, striped by row; top and bottom pieces are 4
    // wide and 12 high, striped by column. Two lines of one colour and two of the other make up
    // the short side.
    const bool across = i == Box::eLeft || i == Box::eRight;
    const int w = corner ? 12 : centre ? 8 : across ? 12 : 4, h = corner ? 12 : centre ? 8 : across ? 4 : 12;
    auto picture = GUIWidgetsTest::MakePicture(w, h, [&](int x, int y) -> uint32_t {
      if (corner) return 0x303848;
      // The bands have period 8 in both directions, the size of the tile itself, so they continue
      // without a seam from one tile to the next.
      if (centre) return (x + y) % 8 < 4 ? 0xE8ECF0 : 0xDDE2E8;
      return (across ? y : x) < 2 ? 0x5A6A80 : 0x7A8AA0;
    });
    box.SetNormalImage(i, *picture, nullptr);
  }
}

TEST(BarsScreenshot, SlidersMetersAndGroupBox) {
  // The two linear meters share c, so they differ in direction alone and can be compared at equal
  // offsets.
  CRecordingParam a(kParamTypeFloat, 0.f, 1.f, 0.3f), b(kParamTypeFloat, 0.f, 1.f, 0.7f),
      c(kParamTypeFloat, 0.f, 1.f, 0.6f), d(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CSkinLinearParamSlider across(&a), upright(&b);
  across.SetHorizontal(true);
  GUIWidgetsTest::SetUpBar(across.GetSliderGraphics(), true, 120, 10, 10, 10, 11, 16);
  GUIWidgetsTest::SetUpBar(upright.GetSliderGraphics(), false, 120, 10, 10, 10, 16, 11);
  CGUIImageParamLinearMeter plain(&c), reversed(&c);
  GUIWidgetsTest::SetUpBar(plain.GetMeterGraphics(), true, 120, 10, 4, 4, 0, 0);
  GUIWidgetsTest::SetUpBar(reversed.GetMeterGraphics(), true, 120, 10, 4, 4, 0, 0);
  reversed.GetViewer().SetReverse(true);
  CGUIImageParamMeter film(&d);
  film.GetMeterGraphics().SetImagesCount(32);
  for (int s = 0; s < 2; ++s) {
    auto strip = GUIWidgetsTest::MakeStrip(s, 32, 40, 40);
    ASSERT_TRUE(strip);
    film.GetMeterGraphics().SetNormalImage(s, *strip, nullptr);
  }
  film.GetMeterGraphics().UpdateSize();
  CGUIImageGroupBox box;
  FillFrame(box.GetBoxGraphics());
  box.GetBoxGraphics().SetSize(C2DSize(170, 130));
  // Leaves 14 pixels to the box on each side: the box spans columns 200 to 370, the panel 214 to
  // 214 + 142 = 356.
  VexaTest::CTestLight panel(0x9CC0A0, C2DRectangle(214, 26, 142, 102));

  VexaTest::CTestLight root(0xFFFFFF, C2DRectangle(0, 0, 380, 150));
  struct Placed {
    Vexa::GUI::ILightWidget& widget;
    C2DPoint at;
  };
  const Placed placed[] = {{across, C2DPoint(10, 10)}, {upright, C2DPoint(150, 10)},
                           {plain, C2DPoint(10, 40)},  {reversed, C2DPoint(10, 60)},
                           {film, C2DPoint(10, 90)},   {box, C2DPoint(200, 12)},
                           {panel, C2DPoint(214, 26)}};
  for (const Placed& p : placed) {
    p.widget.SetPosition(p.at);
    root.AddChild(p.widget, false);
  }
  {
    GUIWidgetsTest::CFramedWidget frame(root, "bars");
    ASSERT_TRUE(frame.created);
    const std::string path = frame.Screenshot("sliders_meters_group_box");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::ifstream(path).good()) << path;
    // The reversed meter fills from the right, the plain one from the left.
    const std::vector<uint32_t> pixels = frame.Capture();
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * frame.width + x)]; };
    // At 0.6 a 120 pixel bar fills about 72 pixels. Offset 20 is therefore filled in the plain
    // meter, while the reversed fill begins near offset 48, leaving 20 as background and 110
    // filled.
    EXPECT_EQ(GUIWidgetsTest::kBarSelected, at(10 + 20, 45));
    EXPECT_EQ(GUIWidgetsTest::kBarBackground, at(10 + 20, 65));
    EXPECT_EQ(GUIWidgetsTest::kBarSelected, at(10 + 110, 65));
  }
  for (const Placed& p : placed) root.RemoveChild(p.widget);
}

}  // namespace
