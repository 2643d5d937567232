/*
 * Checks text widgets that show the value of a parameter or a string: their size, their colours,
 * their repainting and the mouse presses they take or let through. A recording object is made
 * first, the widget is bound to it, and a host window is put around the widget last, so the three
 * go away in the opposite order. A write to the object should reach the text and the widget's size
 * directly, while the host window's size is compared only after messages have been pumped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "DataModel/GUIWidgets/CGUIStringViewer.h"
#include "DataModel/GUIWidgets/SystemColors.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace GUIWidgetsTest;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::DataModel::GUIWidgets::CGUIParamTextWidget;
using Vexa::DataModel::GUIWidgets::CGUIStringEditableViewer;
using Vexa::DataModel::GUIWidgets::CGUIStringViewer;
using Vexa::DataModel::GUIWidgets::SystemColor;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

C2DSize SizeOf(const Vexa::GUI::CLightWidget& widget) {
  C2DSize size;
  widget.GetSize(size);
  return size;
}

C2DSize WindowSize(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return C2DSize(r.right - r.left, r.bottom - r.top);
}

}  // namespace

TEST(ParamTextWidget, AutomaticWidthGrowsAndShrinksWithTheTextInItsWindow) {
  CRecordingParam param(kParamTypeInteger, 0.f, 10000.f, 1.f);
  CGUIParamTextWidget text(&param);
  // With this template the text is the bare number, so 1 and 1000 differ by three digits and the
  // widths must differ too.
  text.GetViewer().GetConverter().SetTemplate("{value}");
  ASSERT_STREQ("1", text.GetViewer().GetValue());
  CFramedWidget host(text, "param text");
  ASSERT_TRUE(host.created);
  const C2DSize one = SizeOf(text);
  ASSERT_GT(one.width, 0);
  EXPECT_EQ(one.width, WindowSize(host.Handle()).width);

  param.SetValue(1000.f);
  ASSERT_STREQ("1000", text.GetViewer().GetValue());
  PumpMessages(10);
  const C2DSize thousand = SizeOf(text);
  EXPECT_GT(thousand.width, one.width);
  EXPECT_EQ(one.height, thousand.height);
  EXPECT_EQ(thousand.width, WindowSize(host.Handle()).width);

  // Back at the first value, the width must be exactly the first one, so a widget that only ever
  // grows fails here.
  param.SetValue(1.f);
  PumpMessages(10);
  EXPECT_EQ(one.width, SizeOf(text).width);
  EXPECT_EQ(one.width, WindowSize(host.Handle()).width);
}

TEST(ParamTextWidget, FixedWidthKeepsItsWidthWhenTheTextGrows) {
  CRecordingParam param(kParamTypeInteger, 0.f, 10000.f, 1.f);
  CGUIParamTextWidget text(&param);
  text.GetTextDrawer().SetAutoSize(false, true);
  // The height passed in is the current one, so this call changes the width alone; 80 must then
  // survive a five-digit text.
  text.SetSize(C2DSize(80, SizeOf(text).height));
  param.SetValue(10000.f);
  EXPECT_EQ(80, SizeOf(text).width);
}

TEST(ParamTextWidget, OpaqueInTheSystemWindowColoursAndBoundToThePlaceholderWithoutParameter) {
  CGUIParamTextWidget text(nullptr);
  EXPECT_FALSE(text.GetTextDrawer().IsTransparent());
  EXPECT_EQ(SystemColor(COLOR_WINDOW), text.GetTextDrawer().GetBackgroundColor());
  EXPECT_EQ(SystemColor(COLOR_WINDOWTEXT), text.GetTextDrawer().GetTextColor());
  // Held as a pointer to the const interface, so the check compares identity, not value: the
  // viewer must use the shared placeholder itself.
  const Vexa::DataModel::Objects::IConstCaptureParam* placeholder =
      &Vexa::DataModel::Controls::GetPlaceholderParam();
  EXPECT_EQ(placeholder, &text.GetViewer().GetParam());
  // Painted: the background shows the window colour.
  CFramedWidget host(text, "placeholder text");
  ASSERT_TRUE(host.created);
  const std::vector<uint32_t> pixels = host.Capture();
  ASSERT_FALSE(pixels.empty());
  const Vexa::Graphics::CRGBColor w = SystemColor(COLOR_WINDOW);
  // The colour is packed as 0x00RRGGBB, the form of the captured pixels: red 0x12, green 0x34,
  // blue 0x56 give 0x123456.
  EXPECT_EQ(uint32_t(w.red) << 16 | uint32_t(w.green) << 8 | w.blue, pixels[0]);
}

TEST(ParamTextWidget, AClickOnTheTextReachesTheWidgetBelow) {
  CRecordingParam param(kParamTypeInteger, 0.f, 10000.f, 1000.f);
  VexaTest::CTestLight below(0xFFFFFF, C2DRectangle(0, 0, 160, 60));
  CGUIParamTextWidget text(&param);
  text.SetPosition(C2DPoint(10, 10));
  below.AddChild(text, false);
  VexaTest::SLightHost host(below);
  ASSERT_TRUE(host.created);
  // The point (14, 14) lies 4 pixels inside the text, which starts at (10, 10). The parent must
  // log it in its own coordinates, not as (4, 4).
  host.Mouse(WM_MOUSEMOVE, 14, 14);
  host.Mouse(WM_LBUTTONDOWN, 14, 14, MK_LBUTTON);
  host.Mouse(WM_LBUTTONUP, 14, 14);
  EXPECT_TRUE(below.recorder.Has("left down 14,14")) << below.recorder.Joined();
  EXPECT_TRUE(below.recorder.Has("left click 14,14")) << below.recorder.Joined();
  // The text is declared after its parent and so is destroyed before it; it leaves the parent
  // while both still exist.
  below.RemoveChild(text);
}

TEST(StringViewer, FollowsItsStringAndTakesTheWidthOfTheNewText) {
  CRecordingString string("ab");
  CGUIStringViewer viewer(&string);
  EXPECT_TRUE(viewer.GetTextDrawer().IsTransparent());
  CFramedWidget host(viewer, "string viewer");
  ASSERT_TRUE(host.created);
  // Painting what is outstanding first means that the pending paint found below comes from the
  // write to the string.
  host.Update();
  const C2DSize before = SizeOf(viewer);
  string.SetValue("a much longer text");
  EXPECT_TRUE(host.HasPendingPaint());
  EXPECT_GT(SizeOf(viewer).width, before.width);
  PumpMessages(10);
  EXPECT_EQ(SizeOf(viewer).width, WindowSize(host.Handle()).width);
}

TEST(StringEditableViewer, RightPressSetsTheDefaultInsideOneCaptureEvenWhenAlreadyThere) {
  struct SCase {
    const char* start;
  } cases[] = {{"typed"}, {"default"}};
  for (const SCase& c : cases) {
    // The constructor sets the start text through the base class, so that text is not in the list
    // of writes and the count begins at zero.
    CRecordingString string(c.start, "default");
    CGUIStringEditableViewer field(&string);
    VexaTest::SLightHost host(field);
    ASSERT_TRUE(host.created);
    host.Mouse(WM_MOUSEMOVE, 3, 3);
    host.Mouse(WM_RBUTTONDOWN, 3, 3, MK_RBUTTON);
    host.Mouse(WM_RBUTTONUP, 3, 3);
    EXPECT_STREQ("default", string.GetValue()) << c.start;
    // Exactly one write is required even when the text is "default" already, and the assertion
    // also guards the reads of element 0 below.
    ASSERT_EQ(1u, string.writes.size()) << c.start;
    EXPECT_EQ("default", string.writes[0]);
    EXPECT_TRUE(string.inCapture[0]) << c.start;
    EXPECT_EQ(1, string.starts) << c.start;
    EXPECT_EQ(1, string.stops) << c.start;
    EXPECT_FALSE(field.GetControl().IsCaptured());
  }
}
