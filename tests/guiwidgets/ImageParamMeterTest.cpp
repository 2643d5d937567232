/*
 * Drives two display-only meters, one that picks a film-strip frame and one that fills a bar, and
 * checks what they draw for a parameter value. The tests set the image count or bar layout, hand
 * over pictures whose colours encode slot and frame, host the widget in a frame window and decode
 * captured pixels back into slot and frame numbers. The value comes from a recording parameter
 * that outlives the meter built on its address. The first two tests check counts without a window;
 * the last one sends real clicks through meters and a group box to the widget that holds them.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"
#include "DataModel/GUIWidgets/CGUIImageParamMeter.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/LinearBarTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::FrameOfPixel;
using GUIWidgetsTest::MakeStrip;
using GUIWidgetsTest::StripOfPixel;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::GUI::IWidgetBase;

namespace {

// Edge length of one square film-strip frame; the sampled centre is pixel (10, 10).
constexpr int kSide = 20;

// Strips 0 ("_disabled") and 1 of the frames count in both slots.
void FillMeterStrips(CGUIImageParamMeterGraphics& graphics, int frames) {
  // A count below 1 still gives a strip of one frame, so the drawer has a picture in both slots.
  for (int s = 0; s < 2; ++s) {
    auto strip = MakeStrip(s, frames < 1 ? 1 : frames, kSide, kSide);
    if (strip) graphics.SetNormalImage(s, *strip, nullptr);
  }
  graphics.UpdateSize();
}

// Reads row 10, column 10 of the capture, which is stored row by row with the frame's width as
// stride. An empty capture gives 0 instead of an index out of range.
uint32_t CentrePixel(CFramedWidget& frame) {
  const std::vector<uint32_t> pixels = frame.Capture();
  return pixels.empty() ? 0u : pixels[static_cast<size_t>(kSide / 2 * frame.width + kSide / 2)];
}

TEST(ImageParamMeter, StartsWithTwoFramesWhileTheDrawerKeepsOneAndLeavesThePositions) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
  Vexa::DataModel::Controls::CParamViewer fresh(&param);
  CGUIImageParamMeter meter(&param);
  // The graphics and its drawer hold separate counts, 2 and 1 here. They agree once SetImagesCount
  // has run, as the next test shows.
  EXPECT_EQ(2, meter.GetMeterGraphics().GetFramesCount());
  EXPECT_EQ(1, meter.GetMeterGraphics().GetFilmStripDrawer().GetFrameCount());
  EXPECT_EQ(fresh.GetPositionsCount(), meter.GetViewer().GetPositionsCount());
  EXPECT_FALSE(meter.GetMeterGraphics().IsKeepPositions());
  EXPECT_FALSE(meter.IsMouseSensitive());
}

TEST(ImageParamMeter, ImagesCountSetsFramesSlotsAndPositionsAndIsAtLeastOne) {
  struct Case {
    int n, frames, slots, positions;  // positions as the viewer configuration keeps them
  };
  // Slots are twice the frames, one set for each of the two strips. Frames stop at 1 for 0 and -5,
  // but the viewer keeps its own rule: 0 becomes 1 position while -5 becomes -1.
  const Case cases[] = {{32, 32, 64, 32}, {2, 2, 4, 2}, {1, 1, 2, 1}, {0, 1, 2, 1}, {-5, 1, 2, -1}};
  // At value 1 the drawer must stand on the last frame, so each new count also has to move the
  // frame index: 31 for 32 images, 0 for one.
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 1.f);
  CGUIImageParamMeter meter(&param);
  CGUIImageParamMeterGraphics& graphics = meter.GetMeterGraphics();
  for (const Case& c : cases) {
    graphics.SetImagesCount(c.n);
    EXPECT_EQ(c.frames, graphics.GetFramesCount()) << c.n;
    EXPECT_EQ(c.frames, graphics.GetFilmStripDrawer().GetFrameCount()) << c.n;
    EXPECT_EQ(c.slots, graphics.GetFilmStripDrawer().GetCatalog().GetCount()) << c.n;
    EXPECT_EQ(c.positions, meter.GetViewer().GetPositionsCount()) << c.n;
    EXPECT_EQ(c.frames - 1, graphics.GetFilmStripDrawer().GetFrameIndex()) << c.n;  // value 1
  }
  // Kept positions: the viewer is left alone.
  meter.GetViewer().SetPositionsCount(7);
  // With the flag set, 16 images change the frames and leave the 7 positions given just before.
  graphics.SetKeepPositions(true);
  graphics.SetImagesCount(16);
  EXPECT_EQ(7, meter.GetViewer().GetPositionsCount());
  EXPECT_EQ(16, graphics.GetFramesCount());
}

// Frames run from 0 to 31, so 0.5 falls at 31 * 0.5 = 15.5 and the upper neighbour, 16, is
// expected. The ends give 0 and 31.
TEST(ImageParamMeter, ThirtyTwoFrameMeterShowsFrameSixteenAtHalf) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CGUIImageParamMeter meter(&param);
  // The count is set before the strips go in, and both use 32, so that a frame cut from the strip
  // matches the index the drawer computes.
  meter.GetMeterGraphics().SetImagesCount(32);
  FillMeterStrips(meter.GetMeterGraphics(), 32);
  CFramedWidget frame(meter, "meter");
  ASSERT_TRUE(frame.created);
  EXPECT_EQ(16, FrameOfPixel(CentrePixel(frame)));
  EXPECT_EQ(InactiveWidget::eEnabled, StripOfPixel(CentrePixel(frame)));
  // Nothing asks for a repaint between the write and the capture; the meter has to follow the
  // parameter by itself.
  param.SetValue(1.f);
  EXPECT_EQ(31, FrameOfPixel(CentrePixel(frame)));
  param.SetValue(0.f);
  EXPECT_EQ(0, FrameOfPixel(CentrePixel(frame)));
}

TEST(ImageParamMeter, DisabledShowsTheDisabledStripAtTheSameFrameAndHoverOrFocusChangeNothing) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CGUIImageParamMeter meter(&param);
  meter.GetMeterGraphics().SetImagesCount(32);
  FillMeterStrips(meter.GetMeterGraphics(), 32);
  CFramedWidget frame(meter, "meter");
  ASSERT_TRUE(frame.created);
  // The widget's own state value as the toolkit sets it on hover and focus.
  for (IWidgetBase::EWidgetState state :
       {IWidgetBase::kMouseOver, IWidgetBase::kFocused, IWidgetBase::kNormal}) {
    // The state is written directly, without mouse or focus messages, so only its effect on the
    // drawing is tested. The loop ends on kNormal, which leaves the meter in a plain state for the
    // enable checks.
    meter.GetState().SetValue(state);
    EXPECT_EQ(InactiveWidget::eEnabled, StripOfPixel(CentrePixel(frame))) << state;
    EXPECT_EQ(16, FrameOfPixel(CentrePixel(frame))) << state;
  }
  // Disabling changes the strip and must keep frame 16, because the parameter value has not moved.
  meter.Enable(false);
  EXPECT_EQ(InactiveWidget::eDisabled, StripOfPixel(CentrePixel(frame)));
  EXPECT_EQ(16, FrameOfPixel(CentrePixel(frame)));
  meter.Enable(true);
  EXPECT_EQ(InactiveWidget::eEnabled, StripOfPixel(CentrePixel(frame)));
}

TEST(ImageParamLinearMeter, DisabledShowsTheDisabledPicturesAtTheSameFillAndHoverOrFocusChangeNothing) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CGUIImageParamLinearMeter meter(&param);
  // The bar is 100 wide with margins of 10, which leaves a track of 80 pixels from x 10 to 89.
  // Value 0.5 gives track pixel trunc(79 * 0.5 + 0.5) = 40, so the thumb's centre is at x 50.
  GUIWidgetsTest::SetUpBar(meter.GetMeterGraphics(), true, 100, 8, 10, 10, 5, 8);
  CFramedWidget frame(meter, "linear meter");
  ASSERT_TRUE(frame.created);
  EXPECT_FALSE(meter.IsMouseSensitive());
  // The thumb (5 wide, centre 2) sits on track pixel 40: x 48..52.
  const auto expect = [&](int slot, const char* what) {
    // An ASSERT returns from the lambda alone, so a failed capture skips these pixel checks and
    // the test goes on with the next state.
    const std::vector<uint32_t> pixels = frame.Capture();
    ASSERT_FALSE(pixels.empty());
    // Row 4 runs through the middle of the 8-pixel-high bar.
    const size_t row = static_cast<size_t>(4 * frame.width);
    EXPECT_EQ(GUIWidgetsTest::SelectedOf(slot), pixels[row + 20]) << what;
    // Samples at 46 and 54 lie just outside the thumb and pin the point where the fill ends; 20
    // and 95 show that both sides go on to the far parts, 95 being inside the right margin.
    EXPECT_EQ(GUIWidgetsTest::SelectedOf(slot), pixels[row + 46]) << what;
    EXPECT_EQ(GUIWidgetsTest::ThumbOf(slot), pixels[row + 50]) << what;
    EXPECT_EQ(GUIWidgetsTest::BackgroundOf(slot), pixels[row + 54]) << what;
    EXPECT_EQ(GUIWidgetsTest::BackgroundOf(slot), pixels[row + 95]) << what;
  };
  for (IWidgetBase::EWidgetState state :
       {IWidgetBase::kMouseOver, IWidgetBase::kFocused, IWidgetBase::kNormal}) {
    meter.GetState().SetValue(state);
    expect(InactiveWidget::eEnabled, state == IWidgetBase::kMouseOver ? "hover" : "focus or normal");
  }
  meter.Enable(false);
  expect(InactiveWidget::eDisabled, "disabled");
}

// Clicks on a display-only widget reach the widget below it.
TEST(ImageParamMeter, ClicksOnMetersAndGroupBoxesReachTheWidgetBelow) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CGUIImageParamMeter film(&param);
  film.GetMeterGraphics().SetImagesCount(8);
  FillMeterStrips(film.GetMeterGraphics(), 8);
  CGUIImageParamLinearMeter linear(&param);
  // No margins and no thumb: the whole 60 x 10 area is bar, so the point (5, 5) used below lies on
  // it.
  GUIWidgetsTest::SetUpBar(linear.GetMeterGraphics(), true, 60, 10, 0, 0, 0, 0);
  CGUIImageGroupBox box;
  auto centre = GUIWidgetsTest::MakeSolid(0x406080, 4, 4);
  box.GetBoxGraphics().SetNormalImage(CImageGroupBoxGraphics::eCenter, *centre, nullptr);
  box.GetBoxGraphics().SetSize(Vexa::Core::C2DSize(40, 30));
  // Holds references, so the three widgets must outlive the table.
  struct Case {
    const char* name;
    Vexa::GUI::CLightWidget& widget;
    C2DPoint at;
  };
  const Case cases[] = {{"film-strip meter", film, C2DPoint(20, 20)},
                        {"linear meter", linear, C2DPoint(20, 60)},
                        {"group box", box, C2DPoint(100, 20)}};
  // The parent is declared after its children and is destroyed before them.
  VexaTest::CTestLight below(0xE0E0E0, C2DRectangle(0, 0, 160, 90));
  for (const Case& c : cases) {
    c.widget.SetPosition(c.at);
    below.AddChild(c.widget, false);
  }
  CFramedWidget frame(below, "below");
  ASSERT_TRUE(frame.created);
  CInputSender input(frame.Handle());
  for (const Case& c : cases) {
    // Proves that the point is inside the widget's own shape. Without this, a click that simply
    // missed the widget would also reach the parent and pass.
    ASSERT_TRUE(c.widget.GetDrawerConst().HitTest(C2DPoint(5, 5))) << c.name;
    // Cleared for each widget, so that a click recorded for the one before cannot satisfy the
    // checks.
    below.recorder.calls.clear();
    input.Click(c.at.x + 5, c.at.y + 5);
    EXPECT_TRUE(below.recorder.Has("left down")) << c.name << ": " << below.recorder.Joined();
    EXPECT_TRUE(below.recorder.Has("left up")) << c.name << ": " << below.recorder.Joined();
  }
  // The same click on a mouse-sensitive meter stays with the meter.
  film.SetMouseSensitive(true);
  below.recorder.calls.clear();
  // The film-strip meter sits at (20, 20), so this is its point (5, 5) again; only the sensitivity
  // differs from the first round.
  input.Click(25, 25);
  EXPECT_FALSE(below.recorder.Has("left down")) << below.recorder.Joined();
  // Detaches the stack-owned children while parent and children are still alive.
  for (const Case& c : cases) below.RemoveChild(c.widget);
}

}  // namespace
