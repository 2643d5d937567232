/*
 * Checks that the two toggle switch widgets act as momentary switches: the parameter takes one end
 * of its range while the switch is held and the other once it is let go. The tests feed mouse and
 * key input to a hosted widget and compare the parameter's log, in which "start" and "stop" mark a
 * capture and "=" precedes a written value. Comparing whole logs checks the order as well as the
 * values, so both writes must fall between the start and the stop.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "guiwidgets/Support/ButtonTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::kButtonCentre;
using GUIWidgetsTest::kOutside;
using GUIWidgetsTest::THostedParamWidget;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Log = std::vector<std::string>;

namespace {

// The fixture is a template over the widget class, so each typed test below runs once for the
// picture switch and once for the invisible one, with the same expectations.
template <class TWidget>
class ToggleSwitch : public ::testing::Test {
 protected:
  using Hosted = THostedParamWidget<TWidget>;
};
using SwitchTypes = ::testing::Types<CGUIImageParamToggleSwitch, CGUIInvisibleParamToggleSwitch>;
TYPED_TEST_SUITE(ToggleSwitch, SwitchTypes);

TYPED_TEST(ToggleSwitch, HasTwoPositionsFromConstructionAndAutoFocus) {
  GUIWidgetsTest::CLoggingParam param(kParamTypeFloat, 0.f, 1.f);
  TypeParam widget(&param);
  EXPECT_EQ(2, widget.GetControl().GetPositionsCount());
  EXPECT_TRUE(widget.IsAutoFocus());
}

TYPED_TEST(ToggleSwitch, BooleanReadsTrueExactlyWhileHeldInsideOneCapture) {
  typename TestFixture::Hosted s(kParamTypeBoolean, 0.f, 1.f, 0.f);
  ASSERT_TRUE(s.frame->created);
  s.Press();
  EXPECT_EQ(1.f, s.param.GetValue());
  // The capture is still open here: a hold has started it and written 1, and the stop may come
  // only after the release has written 0.
  EXPECT_EQ(Log({"start", "=1"}), s.param.log);
  EXPECT_EQ(PushableWidget::ePushed, s.widget.GetWidgetState().GetValue());
  s.Release();
  EXPECT_EQ(0.f, s.param.GetValue());
  EXPECT_EQ(Log({"start", "=1", "=0", "stop"}), s.param.log);
  EXPECT_NE(PushableWidget::ePushed, s.widget.GetWidgetState().GetValue());
}

TYPED_TEST(ToggleSwitch, ReversedHoldingWritesTheMinimum) {
  // The range -2..6 tells the ends apart from plain 0 and 1. Reversed, the switch rests at the
  // maximum 6, goes to -2 while held and returns to 6.
  typename TestFixture::Hosted s(kParamTypeFloat, -2.f, 6.f, 6.f,
                                 [](TypeParam& w) { w.GetControl().SetReverse(true); });
  s.Press();
  EXPECT_EQ(-2.f, s.param.GetValue());
  s.Release();
  EXPECT_EQ(6.f, s.param.GetValue());
  EXPECT_EQ(Log({"start", "=-2", "=6", "stop"}), s.param.log);
}

TYPED_TEST(ToggleSwitch, DraggingOutReleasesAtOnceAndComingBackPressesWithANewCapture) {
  typename TestFixture::Hosted s(kParamTypeBoolean, 0.f, 1.f, 0.f);
  s.Press();
  // Leaving the button counts as the release, though the mouse button is still down, so the write
  // of 0 and the end of the capture come before any button-up.
  s.DragOut();
  EXPECT_EQ(0.f, s.param.GetValue());
  EXPECT_FALSE(s.param.IsCaptured());
  s.DragBack();
  EXPECT_EQ(1.f, s.param.GetValue());
  s.Release();
  EXPECT_EQ(Log({"start", "=1", "=0", "stop", "start", "=1", "=0", "stop"}), s.param.log);
  // A release outside after dragging out writes nothing more.
  s.param.Forget();
  s.Press();
  s.DragOut();
  // The switch went up when the pointer left, so this button-up finds nothing held and must not
  // add a second "=0" or "stop".
  s.Release(kOutside);
  EXPECT_EQ(Log({"start", "=1", "=0", "stop"}), s.param.log);
}

TYPED_TEST(ToggleSwitch, DoubleClickIsAFullPressAndRelease) {
  typename TestFixture::Hosted s(kParamTypeBoolean, 0.f, 1.f, 0.f);
  s.Click();
  // Windows reports the second press of a double click as this message in place of a button-down.
  // A switch that ignored it would log only the first of the two cycles.
  s.input->Mouse(WM_LBUTTONDBLCLK, kButtonCentre, kButtonCentre, MK_LBUTTON);
  s.Release();
  EXPECT_EQ(Log({"start", "=1", "=0", "stop", "start", "=1", "=0", "stop"}), s.param.log);
}

TYPED_TEST(ToggleSwitch, KeysHoldTheSwitchUntilTheirRelease) {
  typename TestFixture::Hosted s(kParamTypeBoolean, 0.f, 1.f, 0.f);
  s.Focus();
  // The log is emptied for each key, so a key that left the switch held would spoil the expected
  // log of the next one.
  for (WPARAM key : {VK_RETURN, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT}) {
    s.param.Forget();
    s.input->KeyDown(key);
    s.input->KeyDown(key, 3);  // auto-repeat changes nothing
    EXPECT_EQ(Log({"start", "=1"}), s.param.log) << key;
    s.input->KeyUp(key);
    EXPECT_EQ(Log({"start", "=1", "=0", "stop"}), s.param.log) << key;
  }
}

TYPED_TEST(ToggleSwitch, RightButtonAndCharactersChangeNothing) {
  // The value starts at 1 with nothing held, so a stray press and release would show as a final 0
  // as well as in the log.
  typename TestFixture::Hosted s(kParamTypeBoolean, 0.f, 1.f, 1.f);
  s.Focus();
  s.param.SetValue(1.f);
  s.param.Forget();
  s.input->Mouse(WM_RBUTTONDOWN, kButtonCentre, kButtonCentre, MK_RBUTTON);
  s.input->Mouse(WM_RBUTTONUP, kButtonCentre, kButtonCentre);
  s.input->Char('d');
  s.input->Char('D');
  EXPECT_EQ(1.f, s.param.GetValue());
  EXPECT_TRUE(s.param.log.empty());
  for (int c : {'d', 'D'}) {
    // The native event is built by hand to ask the keyboard target directly whether it wants the
    // character. Return, asked the same way below, must be wanted, which shows that the refusal is
    // not a general one.
    Vexa::GUI::CWin32NativeEvent native(s.frame->Handle(), WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_FALSE(s.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(native)));
  }
  Vexa::GUI::CWin32NativeEvent returnKey(s.frame->Handle(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(s.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(returnKey)));
}

TYPED_TEST(ToggleSwitch, DisabledWhileHeldReleasesAndEndsTheCapture) {
  typename TestFixture::Hosted s(kParamTypeBoolean, 0.f, 1.f, 0.f);
  s.Press();
  s.widget.Enable(false);
  EXPECT_FALSE(s.param.IsCaptured());
  // Disabling has already written 0 and ended the capture, so neither this late button-up nor
  // enabling again may add to the log.
  s.Release();
  s.widget.Enable(true);
  EXPECT_EQ(Log({"start", "=1", "=0", "stop"}), s.param.log);
  EXPECT_NE(PushableWidget::ePushed, s.widget.GetWidgetState().GetValue());
}

TYPED_TEST(ToggleSwitch, DestroyedWhileHeldEndsItsCapture) {
  // The parameter stands outside the inner block because it must outlive the widget: its capture
  // state is read after the widget, destroyed with the button still down, has gone.
  GUIWidgetsTest::CLoggingParam param(kParamTypeBoolean, 0.f, 1.f);
  {
    TypeParam widget(&param);
    GUIWidgetsTest::PrepareGraphics(widget.GetWidgetGraphics());
    GUIWidgetsTest::CFramedWidget frame(widget, "switch");
    GUIWidgetsTest::CInputSender input(frame.Handle());
    input.Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
    ASSERT_TRUE(param.IsCaptured());
  }
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_EQ(param.starts, param.stops);
}

TEST(ImageParamToggleSwitch, ShowsThePictureOfItsState) {
  THostedParamWidget<CGUIImageParamToggleSwitch> s(kParamTypeBoolean, 0.f, 1.f, 0.f);
  EXPECT_EQ(PushableWidget::eNormal, s.ShownStrip());
  s.Press();
  EXPECT_EQ(PushableWidget::ePushed, s.ShownStrip());
  s.Release();
  // After the release the pointer is still over the button, so the hover picture is due, not the
  // normal one.
  EXPECT_EQ(PushableWidget::eHover, s.ShownStrip());
  s.widget.Enable(false);
  EXPECT_EQ(PushableWidget::eDisabled, s.ShownStrip());
}

}  // namespace
