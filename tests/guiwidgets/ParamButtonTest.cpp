/*
 * Drives parameter buttons with mouse and keyboard messages and checks what reaches the parameter.
 * The typed tests run the same behaviour for the image button and the invisible one, and two plain
 * tests cover what is special to each. Most host the widget in a window with a logging parameter,
 * whose log shows captures as "start" and "stop" and writes as "=value". The order in that log is
 * the main contract: a press opens a capture, a release inside steps the value, and the capture
 * closes after the write.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "guiwidgets/Support/ButtonTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::kButtonCentre;
using GUIWidgetsTest::kOutside;
using GUIWidgetsTest::THostedParamWidget;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

// Every behaviour holds for the image and the invisible button alike.
template <class TWidget>
class ParamButton : public ::testing::Test {
 protected:
  using Hosted = THostedParamWidget<TWidget>;
};
using ButtonTypes = ::testing::Types<CGUIImageParamButton, CGUIInvisibleParamButton>;
// Instantiates each TYPED_TEST below once per button class, with TypeParam as the widget.
TYPED_TEST_SUITE(ParamButton, ButtonTypes);

// Positions for a float 0..1 parameter; -1 keeps the parameter's own.
template <class TWidget>
void SetPositions(TWidget& widget, int positions) {
  if (positions > 0) widget.GetControl().SetPositionsCount(positions);
}

TYPED_TEST(ParamButton, EachClickStepsToTheNextPositionAndWrapsOnlyWithLoop) {
  struct Case {
    const char* name;
    Vexa::DataModel::Objects::EParamType type;
    float value;
    int positions;
    bool loop;
    std::vector<float> after;  // the value after each click
  };
  // Five positions on 0..1 lie 0.25 apart. From 0.6, between 0.5 and 0.75, the first click lands
  // on 0.75 rather than 0.85, so stepping also snaps to the grid. From 1 the next click gives 0
  // with loop and stays at 1 without.
  const Case cases[] = {
      {"boolean, loop", kParamTypeBoolean, 0.f, -1, true, {1.f, 0.f, 1.f}},
      {"boolean, no loop", kParamTypeBoolean, 0.f, -1, false, {1.f, 1.f, 1.f}},
      {"5 positions at 0.6", kParamTypeFloat, 0.6f, 5, true, {0.75f, 1.f, 0.f}},
      {"5 positions at 1", kParamTypeFloat, 1.f, 5, true, {0.f, 0.25f}},
      {"5 positions at 1, no loop", kParamTypeFloat, 1.f, 5, false, {1.f}},
  };
  for (const Case& c : cases) {
    // The callback configures the widget through its own type, so one test body serves both
    // classes.
    typename TestFixture::Hosted b(c.type, 0.f, 1.f, c.value, [&](TypeParam& w) {
      SetPositions(w, c.positions);
      w.GetUserControl().SetLoop(c.loop);
    });
    ASSERT_TRUE(b.frame->created);
    for (size_t i = 0; i < c.after.size(); ++i) {
      b.Click();
      EXPECT_FLOAT_EQ(c.after[i], b.param.GetValue()) << c.name << ", click " << i + 1;
    }
    // Each click makes one balanced capture, even one at the end of the range that leaves the
    // value as it was.
    EXPECT_EQ(static_cast<int>(c.after.size()), b.param.starts) << c.name;
    EXPECT_EQ(b.param.starts, b.param.stops) << c.name;
    EXPECT_FALSE(b.param.IsCaptured()) << c.name;
  }
}

TYPED_TEST(ParamButton, PressDragOutAndReleaseLeavesTheValueWithOneStartAndOneStop) {
  typename TestFixture::Hosted b(kParamTypeBoolean, 0.f, 1.f, 0.f);
  b.Press();
  EXPECT_TRUE(b.param.IsCaptured());
  EXPECT_EQ(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  b.DragOut();
  EXPECT_FALSE(b.param.IsCaptured()) << "leaving stops the capture at once";
  EXPECT_NE(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  // The button is released outside after the capture has already ended, so it must add neither a
  // write nor a second stop.
  b.Release(kOutside);
  EXPECT_EQ(0.f, b.param.GetValue());
  EXPECT_TRUE(b.param.writes.empty());
  EXPECT_EQ(std::vector<std::string>({"start", "stop"}), b.param.log);
}

TYPED_TEST(ParamButton, ComingBackWhileHeldPressesAgainAndTheReleaseInsideSteps) {
  typename TestFixture::Hosted b(kParamTypeBoolean, 0.f, 1.f, 0.f);
  b.Press();
  b.DragOut();
  b.DragBack();
  EXPECT_TRUE(b.param.IsCaptured()) << "a new capture";
  EXPECT_EQ(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  b.Release();
  // Leaving closes the first capture without a write. Coming back opens a second, and the release
  // inside writes 1 before closing it.
  EXPECT_EQ(std::vector<std::string>({"start", "stop", "start", "=1", "stop"}), b.param.log);
  // A later release outside, after a plain drag out, still writes nothing.
  b.param.Forget();
  b.Press();
  b.DragOut();
  b.Release(kOutside);
  // The button is no longer held when the pointer returns, so this must not count as a new press.
  b.DragBack();
  EXPECT_EQ(std::vector<std::string>({"start", "stop"}), b.param.log) << "the release forgot the press";
}

TYPED_TEST(ParamButton, DoubleClickIsASecondFullClick) {
  typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.f, [](TypeParam& w) { SetPositions(w, 3); });
  b.Press();
  b.Release();
  // Windows sends this message in place of the second button-down, so a widget that ignored it
  // would lose every other click of a fast series.
  b.input->Mouse(WM_LBUTTONDBLCLK, kButtonCentre, kButtonCentre, MK_LBUTTON);
  b.Release();
  EXPECT_FLOAT_EQ(1.f, b.param.GetValue()) << "position 2 of 3";
  EXPECT_EQ(2, b.param.starts);
  EXPECT_EQ(2, b.param.stops);
  EXPECT_EQ(2u, b.param.writes.size()) << "the release after the double click finds the button up";
}

TYPED_TEST(ParamButton, ShiftAtTheReleaseStepsThroughTheFinePositions) {
  // With 3 positions the step is 0.5; a fine ratio of 2 splits each interval in two, which gives 2
  // * 2 + 1 = 5 positions 0.25 apart. The value is written at the release, so Shift counts at that
  // moment and its state at the press has no effect.
  struct Case {
    bool shiftAtPress;
    bool shiftAtRelease;
    float after;
  };
  // 3 positions, fine ratio 2: 5 fine positions.
  for (const Case& c : {Case{false, true, 0.25f}, Case{true, false, 0.5f}, Case{false, false, 0.5f}}) {
    typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.f, [](TypeParam& w) {
      SetPositions(w, 3);
      w.GetControl().SetFineRatio(2);
    });
    b.input->Hold(c.shiftAtPress, false);
    b.Press();
    b.input->Hold(c.shiftAtRelease, false);
    b.Release();
    // Lets go of the modifier keys; the call on b above releases the mouse button.
    b.input->Release();
    EXPECT_FLOAT_EQ(c.after, b.param.GetValue()) << c.shiftAtPress << c.shiftAtRelease;
  }
}

TYPED_TEST(ParamButton, AltClickAndTheRightButtonResetInsideTheirOwnCapture) {
  typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.75f, [](TypeParam& w) { SetPositions(w, 5); });
  b.input->Hold(false, true);
  b.Press();
  // Alt is let go before the mouse button, so the release that follows looks like an ordinary one.
  // It still must not step, because the Alt press never pushed the button.
  b.input->Release();
  // The whole reset, capture included, is finished within the press. It goes to 0 and not back to
  // the starting value 0.75.
  EXPECT_EQ(std::vector<std::string>({"start", "=0", "stop"}), b.param.log);
  EXPECT_NE(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue()) << "Alt does not press";
  b.Release();
  EXPECT_EQ(0.f, b.param.GetValue()) << "the release after Alt finds the button up";
  EXPECT_EQ(3u, b.param.log.size());

  b.param.SetValue(0.5f);
  // Drops the log entries so far, including that of the SetValue just made, so the right button is
  // judged alone.
  b.param.Forget();
  b.input->Mouse(WM_RBUTTONDOWN, kButtonCentre, kButtonCentre, MK_RBUTTON);
  // Unlike Alt with the left button, the right button holds its capture until it is released.
  EXPECT_TRUE(b.param.IsCaptured());
  b.input->Mouse(WM_RBUTTONUP, kButtonCentre, kButtonCentre);
  EXPECT_EQ(std::vector<std::string>({"start", "=0", "stop"}), b.param.log);
}

TYPED_TEST(ParamButton, KeysPressOnKeyDownAndStepOnKeyUp) {
  typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.f, [](TypeParam& w) { SetPositions(w, 5); });
  b.Focus();
  ASSERT_TRUE(b.widget.HasFocus());
  b.param.SetValue(0.f);
  float expected = 0.f;
  // Seven keys on five positions: the value climbs to 1 with the fourth key, wraps to 0 with the
  // fifth and ends at 0.5. Keys that point down or left step forward as well.
  for (WPARAM key : {VK_RETURN, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT}) {
    b.param.Forget();
    b.input->KeyDown(key);
    b.input->KeyDown(key, 2);  // auto-repeat finds the button pushed
    EXPECT_EQ(std::vector<std::string>({"start"}), b.param.log) << key;
    EXPECT_EQ(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue()) << key;
    b.input->KeyUp(key);
    // Mirrors the button's own rule, one position of 0.25 forward and back to 0 from the end.
    expected = expected >= 1.f ? 0.f : expected + 0.25f;
    EXPECT_EQ(
        std::vector<std::string>({"start", "=" + GUIWidgetsTest::CLoggingParam::Format(expected), "stop"}),
        b.param.log)
        << key << ": every key steps forward";
  }
}

TYPED_TEST(ParamButton, LowerCaseDResetsWithoutCaptureAndUpperCaseDIsNotClaimed) {
  typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.5f, [](TypeParam& w) { SetPositions(w, 5); });
  b.Focus();
  b.param.SetValue(0.5f);
  b.param.Forget();
  b.input->Char('D');
  EXPECT_EQ(0.5f, b.param.GetValue());
  EXPECT_TRUE(b.param.log.empty());
  b.input->Char('d');
  // The write stands alone, with no "start" or "stop" around it.
  EXPECT_EQ(std::vector<std::string>({"=0"}), b.param.log);

  struct Case {
    UINT message;
    WPARAM key;
    bool wanted;
  };
  // Key-up messages have to be claimed as well as key-down ones, because the step happens on key
  // up. Space and Escape are left for others to handle.
  const Case cases[] = {
      {WM_CHAR, 'd', true},          {WM_CHAR, 'D', false},          {WM_CHAR, '+', false},
      {WM_KEYDOWN, VK_RETURN, true}, {WM_KEYDOWN, VK_UP, true},      {WM_KEYDOWN, VK_NEXT, true},
      {WM_KEYDOWN, VK_SPACE, false}, {WM_KEYDOWN, VK_ESCAPE, false}, {WM_KEYUP, VK_LEFT, true}};
  for (const Case& c : cases) {
    // The event is built but not sent; the keyboard target is just asked whether it would take it.
    Vexa::GUI::CWin32NativeEvent native(b.frame->Handle(), c.message, c.key, 1);
    const Vexa::GUI::CWin32KeyEvent event(native);
    EXPECT_EQ(c.wanted, b.frame->Adapter().GetKeyboardTarget().WantsKey(event)) << c.message << " " << c.key;
  }
}

TYPED_TEST(ParamButton, ContinuousParameterIsNeverChangedButStillCaptured) {
  typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.3f, [](TypeParam& w) {
    // The image button's two positions come from its frames; take them back.
    w.GetControl().ResetPositionsCount();
  });
  // A negative count marks a continuous parameter, which has no next position to step to.
  ASSERT_GT(0.f, b.widget.GetControl().GetVisiblePositionsCount());
  b.Focus();
  b.Click();
  b.input->KeyDown(VK_RETURN);
  b.input->KeyUp(VK_RETURN);
  // The comparison is exact on purpose: the value must not even be rounded. The mouse click and
  // the key press each still open and close one capture.
  EXPECT_EQ(0.3f, b.param.GetValue());
  EXPECT_TRUE(b.param.writes.empty());
  EXPECT_EQ(2, b.param.starts);
  EXPECT_EQ(2, b.param.stops);
}

TYPED_TEST(ParamButton, DisabledWhileHeldStopsItsCaptureAndTheReleaseWritesNothing) {
  for (bool byKey : {false, true}) {
    typename TestFixture::Hosted b(kParamTypeBoolean, 0.f, 1.f, 0.f);
    b.Focus();
    if (byKey)
      b.input->KeyDown(VK_RETURN);
    else
      b.Press();
    // Makes sure that a gesture is really under way before the widget is disabled.
    ASSERT_TRUE(b.param.IsCaptured());
    // Disabling has to end the capture itself, since the release that follows must do nothing.
    // Otherwise the parameter would stay captured.
    b.widget.Enable(false);
    EXPECT_FALSE(b.param.IsCaptured()) << byKey;
    if (byKey)
      b.input->KeyUp(VK_RETURN);
    else
      b.Release();
    EXPECT_EQ(std::vector<std::string>({"start", "stop"}), b.param.log) << byKey;
    b.widget.Enable(true);
    // Enabling must not bring the old press back.
    EXPECT_NE(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue()) << byKey << ": up again";
  }
}

TYPED_TEST(ParamButton, ReleaseStopsNoCaptureItDidNotStart) {
  typename TestFixture::Hosted b(kParamTypeBoolean, 0.f, 1.f, 0.f);
  // The capture is opened from outside the button, and Forget then removes its "start" from the
  // record.
  b.widget.GetControl().StartCapture();  // someone else's gesture
  b.param.Forget();
  b.Click();
  b.input->Mouse(WM_RBUTTONDOWN, kButtonCentre, kButtonCentre, MK_RBUTTON);
  b.input->Mouse(WM_RBUTTONUP, kButtonCentre, kButtonCentre);
  EXPECT_TRUE(b.param.IsCaptured());
  // The button may end captures that it opened itself; stopping this one would cut off a gesture
  // that belongs to someone else.
  EXPECT_EQ(0, b.param.stops);
  b.widget.GetControl().StopCapture();
}

TYPED_TEST(ParamButton, DestroyedWhileHeldEndsItsCapture) {
  // Declared outside the inner block so that it outlives the widget and can be examined
  // afterwards. Within the block the sender goes first, then the window, then the widget, all
  // while the button is held.
  GUIWidgetsTest::CLoggingParam param(kParamTypeBoolean, 0.f, 1.f);
  {
    TypeParam widget(&param);
    GUIWidgetsTest::PrepareGraphics(widget.GetWidgetGraphics());
    GUIWidgetsTest::CFramedWidget frame(widget, "button");
    GUIWidgetsTest::CInputSender input(frame.Handle());
    input.Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
    ASSERT_TRUE(param.IsCaptured());
  }
  EXPECT_FALSE(param.IsCaptured());
  // The capture is closed without a write, so destruction counts as an abandoned press and not as
  // a click.
  EXPECT_EQ(std::vector<std::string>({"start", "stop"}), param.log);
}

TEST(ImageParamButton, StartsWithTwoFramesTwoPositionsAndAutoFocusAndShowsTheState) {
  THostedParamWidget<CGUIImageParamButton> b(kParamTypeFloat, 0.f, 1.f, 0.f);
  EXPECT_EQ(2, b.widget.GetWidgetGraphics().GetFramesCount());
  // One position per frame, so the two values 0 and 1 show frames 0 and 1.
  EXPECT_EQ(2, b.widget.GetControl().GetPositionsCount());
  EXPECT_TRUE(b.widget.IsAutoFocus());
  EXPECT_EQ(0, b.ShownFrame());
  b.Press();
  EXPECT_EQ(PushableWidget::ePushed, b.ShownStrip());
  b.Release();
  EXPECT_EQ(1, b.ShownFrame());
  // The pointer is still over the button after the release, so it shows hover and not the normal
  // state.
  EXPECT_EQ(PushableWidget::eHover, b.ShownStrip());
}

TEST(InvisibleParamButton, DrawsNothingAndIsHitOverItsWholeRectangle) {
  THostedParamWidget<CGUIInvisibleParamButton> b(kParamTypeBoolean, 0.f, 1.f, 0.f);
  EXPECT_TRUE(b.widget.IsAutoFocus());
  EXPECT_TRUE(b.widget.GetWidgetGraphics().IsTransparent());
  // The window behind the widget is white, so any other pixel would have been drawn by the button.
  for (uint32_t pixel : b.frame->Capture()) ASSERT_EQ(0xFFFFFFu, pixel);
  b.input->Click(0, 0);
  // Coordinates start at 0, so kButtonSide - 1 is the last pixel that belongs to the button.
  b.input->Click(GUIWidgetsTest::kButtonSide - 1, GUIWidgetsTest::kButtonSide - 1);
  EXPECT_EQ(2, b.param.starts) << "corners hit";
}

}  // namespace
