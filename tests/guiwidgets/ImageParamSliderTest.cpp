/*
 * Sends real mouse messages to a linear slider and checks the value, the parameter's writes and
 * the balance of its capture. A press on the track jumps to that point and starts a drag, a press
 * on the thumb waits for movement, and an Alt press resets to the default. The mouse and keyboard
 * pixel ranges are the bar length less both margins, recomputed on resize and 0 when no track is
 * left. Most positions in the tests follow from one layout: a 120-pixel bar with margins of 10,
 * giving a track of 100 pixels.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/LinearBarTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

// A slider on a recording float parameter 0..1 with a bar of 120 x 10 (or
// 10 x 120), an 11 x 11 thumb and the given margins, hosted in a shown
// frame window; input goes to the adapter's window as real messages.
struct SSlider {
  SSlider(bool horizontal, int before, int after, float value, float defaultValue = 0.f)
      : param(kParamTypeFloat, 0.f, 1.f, value, defaultValue), slider(&param) {
    // The direction is set before the bar is laid out, and the frame is made after both, so the
    // window is created around a finished slider.
    slider.SetHorizontal(horizontal);
    GUIWidgetsTest::SetUpBar(slider.GetSliderGraphics(), horizontal, 120, 10, before, after, 11, 11);
    frame.reset(new CFramedWidget(slider, "slider"));
    input.reset(new CInputSender(frame->Handle()));
  }
  float Normalized() { return slider.GetControl().GetNormalizedValue(); }
  void Forget() {
    param.starts = param.stops = 0;
    param.writes.clear();
  }

  // Declaration order matters: the slider keeps working with the parameter, and the frame hosts
  // the slider, so destruction in reverse order takes the window away first.
  CRecordingParam param;
  CSkinLinearParamSlider slider;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

TEST(ImageParamSlider, TrackPressJumpsThenDragsFromThereInOneCapture) {
  SSlider s(true, 10, 10, 0.f);
  ASSERT_TRUE(s.frame->created);
  // The thumb is 11 high and the bar 10, so the bar starts one pixel down.
  ASSERT_EQ(C2DPoint(0, 1), s.slider.GetSliderGraphics().GetBarPosition());
  EXPECT_EQ(100.f, s.slider.GetMouseTarget().GetPixelRange());
  EXPECT_EQ(100.f, s.slider.GetKeyboardControl().GetPixelRange());
  // x 60 less the margin of 10 is track pixel 50 of 100, hence 0.5.
  s.input->Mouse(WM_LBUTTONDOWN, 60, 5, MK_LBUTTON);
  EXPECT_FLOAT_EQ(0.5f, s.Normalized());
  EXPECT_TRUE(s.param.IsCaptured());
  // The drag counts from the value the jump set: 25 pixels of 100 add 0.25.
  s.input->Drag(85, 5);
  EXPECT_FLOAT_EQ(0.75f, s.Normalized());
  s.input->Mouse(WM_LBUTTONUP, 85, 5);
  EXPECT_FLOAT_EQ(0.75f, s.Normalized());
  // One start and one stop show that jump and drag share a single gesture.
  EXPECT_EQ(1, s.param.starts);
  EXPECT_EQ(1, s.param.stops);
  EXPECT_FALSE(s.param.IsCaptured());
}

TEST(ImageParamSlider, VerticalTrackPressCountsUpFromTheBottom) {
  SSlider s(false, 10, 10, 0.f);
  ASSERT_TRUE(s.frame->created);
  ASSERT_EQ(C2DPoint(1, 0), s.slider.GetSliderGraphics().GetBarPosition());
  // The track spans y 10 to 110 and counts from its lower end: (110 - 35) / 100 = 0.75.
  s.input->Mouse(WM_LBUTTONDOWN, 5, 35, MK_LBUTTON);
  EXPECT_FLOAT_EQ(0.75f, s.Normalized());
  s.input->Drag(5, 45);  // down by 10 of 100
  EXPECT_FLOAT_EQ(0.65f, s.Normalized());
  s.input->Mouse(WM_LBUTTONUP, 5, 45);
  EXPECT_EQ(1, s.param.stops);
  EXPECT_FALSE(s.param.IsCaptured());
}

TEST(ImageParamSlider, ThumbPressChangesNothingUntilTheDrag) {
  SSlider s(true, 10, 10, 0.3f);
  ASSERT_TRUE(s.frame->created);
  // Centre on track pixel trunc(99 * 0.3 + 0.5) = 30: the thumb covers x 35..45.
  ASSERT_EQ(C2DPoint(35, 0), s.slider.GetSliderGraphics().GetThumbPosition());
  // x 42 is on the thumb but two pixels off its centre. A jump would give (42 - 10) / 100 = 0.32,
  // so an unchanged 0.3 shows that the thumb was hit.
  s.input->Mouse(WM_LBUTTONDOWN, 42, 5, MK_LBUTTON);
  EXPECT_TRUE(s.param.writes.empty());
  EXPECT_FLOAT_EQ(0.3f, s.Normalized());
  EXPECT_TRUE(s.slider.GetWidgetState().IsPushed());
  // Movement is measured from the press point, not from the thumb's centre: 10 pixels add 0.1.
  s.input->Drag(52, 5);
  EXPECT_FLOAT_EQ(0.4f, s.Normalized());
  s.input->Mouse(WM_LBUTTONUP, 52, 5);
  EXPECT_EQ(1, s.param.starts);
  EXPECT_EQ(1, s.param.stops);
  EXPECT_FALSE(s.slider.GetWidgetState().IsPushed());
}

TEST(ImageParamSlider, AltPressOnTheTrackResetsWithoutTheJump) {
  SSlider s(true, 10, 10, 0.6f, 0.2f);
  ASSERT_TRUE(s.frame->created);
  s.input->Hold(false, true);
  // As a plain press this point would mean 0.9. The single write checked below rules out a jump
  // that is then overwritten by the reset.
  s.input->Mouse(WM_LBUTTONDOWN, 100, 5, MK_LBUTTON);
  s.input->Release();
  EXPECT_FLOAT_EQ(0.2f, s.Normalized());
  ASSERT_EQ(1u, s.param.writes.size());
  // Alt is already up here, and the drag still must not move the value: the reset press leaves no
  // drag behind.
  s.input->Drag(110, 5);
  s.input->Mouse(WM_LBUTTONUP, 110, 5);
  EXPECT_FLOAT_EQ(0.2f, s.Normalized());
  EXPECT_EQ(s.param.starts, s.param.stops);
}

TEST(ImageParamSlider, NoTrackGivesPixelRangesOfZeroAndPressesThatSetZero) {
  // The margins use up the 120-pixel bar exactly (60 + 60) or exceed it by 20. A negative
  // remainder must also come out as a range of 0.
  const int margins[][2] = {{60, 60}, {70, 70}, {100, 40}};
  for (const auto& m : margins) {
    SSlider s(true, m[0], m[1], 0.5f);
    ASSERT_TRUE(s.frame->created);
    EXPECT_EQ(0.f, s.slider.GetMouseTarget().GetPixelRange()) << m[0] << "," << m[1];
    EXPECT_EQ(0.f, s.slider.GetKeyboardControl().GetPixelRange()) << m[0] << "," << m[1];
    s.input->Mouse(WM_LBUTTONDOWN, 20, 5, MK_LBUTTON);
    EXPECT_EQ(0.f, s.Normalized()) << m[0] << "," << m[1];
    // Counted after the press, since the press itself may write; the two drags must add nothing.
    const size_t writes = s.param.writes.size();
    s.input->Drag(50, 5);
    s.input->Drag(5, 5);
    EXPECT_EQ(writes, s.param.writes.size()) << m[0] << "," << m[1];
    s.input->Mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(s.param.IsCaptured());
  }
}

TEST(ImageParamSlider, ResizingRecomputesThePixelRangesOverAGivenOne) {
  SSlider s(true, 10, 10, 0.f);
  s.slider.SetPixelRange(33);
  EXPECT_EQ(33.f, s.slider.GetMouseTarget().GetPixelRange());
  // The new width gives 70 - 10 - 10 = 50, which replaces the 33 set by hand.
  s.slider.GetSliderGraphics().SetSize(C2DSize(70, 11));
  EXPECT_EQ(50.f, s.slider.GetMouseTarget().GetPixelRange());
  EXPECT_EQ(50.f, s.slider.GetKeyboardControl().GetPixelRange());
}

TEST(ImageParamSlider, SetHorizontalTurnsBarAndDrag) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
  CSkinLinearParamSlider slider(&param);
  // A new slider is vertical in both its drawing and its mouse handling; SetHorizontal must turn
  // the two together, or drags would run across the bar.
  EXPECT_FALSE(slider.GetSliderGraphics().GetBar().IsHorizontal());
  EXPECT_FALSE(slider.GetMouseTarget().IsHorizontal());
  EXPECT_TRUE(slider.IsAutoFocus());
  slider.SetHorizontal(true);
  EXPECT_TRUE(slider.GetSliderGraphics().GetBar().IsHorizontal());
  EXPECT_TRUE(slider.GetMouseTarget().IsHorizontal());
}

TEST(ImageParamSlider, PushedStateShowsNoPicture) {
  SSlider s(true, 10, 10, 0.3f);
  ASSERT_TRUE(s.frame->created);
  // Hovering first at the same point makes the pushed state the only difference between the two
  // captures. The press is on the thumb, so it does not move the value either.
  s.input->Mouse(WM_MOUSEMOVE, 42, 5);
  const std::vector<uint32_t> hover = s.frame->Capture();
  s.input->Mouse(WM_LBUTTONDOWN, 42, 5, MK_LBUTTON);
  // Without a real pushed state the comparison of pictures would prove nothing.
  ASSERT_TRUE(s.slider.GetWidgetState().IsPushed());
  EXPECT_EQ(0, GUIWidgetsTest::Differences(hover, s.frame->Capture()));
  s.input->Mouse(WM_LBUTTONUP, 42, 5);
}

}  // namespace
