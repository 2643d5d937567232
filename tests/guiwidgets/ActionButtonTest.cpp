/*
 * Checks that action buttons run their bound action once per completed press, by mouse or Return
 * key, and follow its enabled state. Each test builds a host that ties a counting command, an
 * action, a button and a frame together, sends input through the frame's handle and checks the run
 * count or the button's state. The typed tests run for both the image button and the invisible
 * one; the last test reads pixels and covers the image button alone.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "DataModel/Objects/CAction.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "gui/Support/RecordingCommand.h"
#include "guiwidgets/Support/ButtonTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::kButtonCentre;
using GUIWidgetsTest::kOutside;
using Vexa::DataModel::Objects::CAction;
using VexaTest::CLoggedCommand;
using VexaTest::SCommandLog;

namespace {

// An action button on a counting action, hosted and fed real messages.
template <class TWidget>
struct THostedActionButton {
  explicit THostedActionButton(std::function<void()> body = {})
      : action(new CLoggedCommand(log, std::move(body)), 1), widget(&action) {
    GUIWidgetsTest::PrepareGraphics(widget.GetWidgetGraphics());
    frame.reset(new GUIWidgetsTest::CFramedWidget(widget, "action"));
    input.reset(new GUIWidgetsTest::CInputSender(frame->Handle()));
  }
  // The sender was made from the frame's handle and the frame was built on the widget, so they go
  // in that order, before the widget and action members are destroyed.
  ~THostedActionButton() {
    input.reset();
    frame.reset();
  }
  void Click() { input->Click(kButtonCentre, kButtonCentre); }
  int Runs() const { return log.runs.load(); }

  // Declaration order matters: the command keeps a reference to log and the widget is built on the
  // address of action, so log comes first and action before widget. Destruction runs the other way
  // round.
  SCommandLog log;
  CAction action;
  TWidget widget;
  std::unique_ptr<GUIWidgetsTest::CFramedWidget> frame;
  std::unique_ptr<GUIWidgetsTest::CInputSender> input;
};

template <class TWidget>
class ActionButton : public ::testing::Test {
 protected:
  using Hosted = THostedActionButton<TWidget>;
};
using ActionButtonTypes = ::testing::Types<CGUIImageActionButton, CGUIInvisibleActionButton>;
TYPED_TEST_SUITE(ActionButton, ActionButtonTypes);

// Windows reports the second press of a double-click as WM_LBUTTONDBLCLK in place of
// WM_LBUTTONDOWN. With the first click the count goes 1, 2, 3; a button that ignored the
// double-click message would stop at 2.
TYPED_TEST(ActionButton, RunsOncePerClickAndTwicePerDoubleClick) {
  typename TestFixture::Hosted b;
  ASSERT_TRUE(b.frame->created);
  EXPECT_TRUE(b.widget.IsAutoFocus());
  b.Click();
  EXPECT_EQ(1, b.Runs());
  b.input->Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
  b.input->Mouse(WM_LBUTTONUP, kButtonCentre, kButtonCentre);
  b.input->Mouse(WM_LBUTTONDBLCLK, kButtonCentre, kButtonCentre, MK_LBUTTON);
  b.input->Mouse(WM_LBUTTONUP, kButtonCentre, kButtonCentre);
  EXPECT_EQ(3, b.Runs());
}

TYPED_TEST(ActionButton, ReleaseOutsideRunsNothingAndComingBackRunsOnce) {
  typename TestFixture::Hosted b;
  b.input->Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
  b.input->Drag(kOutside, kButtonCentre);
  EXPECT_NE(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  b.input->Mouse(WM_LBUTTONUP, kOutside, kButtonCentre);
  EXPECT_EQ(0, b.Runs());

  b.input->Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
  b.input->Drag(kOutside, kButtonCentre);
  b.input->Drag(kButtonCentre, kButtonCentre);
  EXPECT_EQ(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  b.input->Mouse(WM_LBUTTONUP, kButtonCentre, kButtonCentre);
  EXPECT_EQ(1, b.Runs());
}

TYPED_TEST(ActionButton, IsDrawnUpBeforeTheActionRuns) {
  // The body needs the widget, which exists only once the host is built, so it captures a pointer
  // that is filled in before the click. Starting from ePushed makes the final check fail unless
  // the body saw another state.
  PushableWidget::EStateValue seen = PushableWidget::ePushed;
  TypeParam* widget = nullptr;
  typename TestFixture::Hosted b([&] { seen = widget->GetWidgetState().GetValue(); });
  widget = &b.widget;
  b.Click();
  ASSERT_EQ(1, b.Runs());
  EXPECT_NE(PushableWidget::ePushed, seen);
}

TYPED_TEST(ActionButton, ReturnKeyUpRunsOnceAndSpaceNothing) {
  typename TestFixture::Hosted b;
  b.Click();
  b.widget.SetFocus(true);
  ASSERT_TRUE(b.widget.HasFocus());
  const int before = b.Runs();
  b.input->KeyDown(VK_SPACE);
  b.input->KeyUp(VK_SPACE);
  EXPECT_EQ(before, b.Runs());
  b.input->KeyDown(VK_RETURN);
  b.input->KeyDown(VK_RETURN, 2);
  EXPECT_EQ(before, b.Runs()) << "the key-down only presses";
  EXPECT_EQ(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  b.input->KeyUp(VK_RETURN);
  EXPECT_EQ(before + 1, b.Runs());
  b.input->KeyUp(VK_RETURN);
  EXPECT_EQ(before + 1, b.Runs()) << "a second key-up finds the button up";

  for (WPARAM key : {VK_SPACE, VK_UP}) {
    Vexa::GUI::CWin32NativeEvent native(b.frame->Handle(), WM_KEYDOWN, key, 1);
    EXPECT_FALSE(b.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(native))) << key;
  }
  Vexa::GUI::CWin32NativeEvent native(b.frame->Handle(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(b.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(native)));
}

TYPED_TEST(ActionButton, DisablingTheActionGreysAtOnceAndClicksRunNothing) {
  typename TestFixture::Hosted b;
  b.action.Enable(false);
  EXPECT_FALSE(b.widget.IsEnabled());
  EXPECT_EQ(PushableWidget::eDisabled, b.widget.GetWidgetState().GetValue());
  b.Click();
  EXPECT_EQ(0, b.Runs());
  b.action.Enable(true);
  EXPECT_TRUE(b.widget.IsEnabled());
  b.Click();
  EXPECT_EQ(1, b.Runs());
}

TYPED_TEST(ActionButton, DisabledWhileHeldComesBackUp) {
  typename TestFixture::Hosted b;
  b.input->Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
  // Going off and on again must cancel the press, not just hide it: the release that follows finds
  // the button up and runs nothing.
  b.action.Enable(false);
  b.action.Enable(true);
  EXPECT_NE(PushableWidget::ePushed, b.widget.GetWidgetState().GetValue());
  b.input->Mouse(WM_LBUTTONUP, kButtonCentre, kButtonCentre);
  EXPECT_EQ(0, b.Runs()) << "the press was dropped";
}

TYPED_TEST(ActionButton, AfterBindingAnotherActionTheOldOnesChangesAreIgnored) {
  typename TestFixture::Hosted b;
  SCommandLog otherLog;
  CAction other(new CLoggedCommand(otherLog), 1);
  other.Enable(false);
  b.widget.GetActionHolder().Connect(&other);
  EXPECT_FALSE(b.widget.IsEnabled()) << "the new action's state is copied at once";
  b.action.Enable(false);
  b.action.Enable(true);
  EXPECT_FALSE(b.widget.IsEnabled()) << "the old action no longer counts";
  other.Enable(true);
  EXPECT_TRUE(b.widget.IsEnabled());
  b.action.Enable(false);
  EXPECT_TRUE(b.widget.IsEnabled());
  b.Click();
  EXPECT_EQ(1, otherLog.runs.load());
  EXPECT_EQ(0, b.Runs());
  // Connecting back also takes the holder off other, which is declared after b and so is destroyed
  // before b's widget.
  b.widget.GetActionHolder().Connect(&b.action);  // the old action is disabled again
  EXPECT_FALSE(b.widget.IsEnabled());
}

TEST(ImageActionButton, ShowsThePictureOfItsState) {
  THostedActionButton<CGUIImageActionButton> b;
  // Reads the centre pixel and maps it to a picture strip. Rows lie one after another, so the
  // index is y * width + x: a width of 100 and a centre of 10 would give 1010. An empty capture
  // gives -1 instead of indexing past the end.
  auto strip = [&b] {
    const std::vector<uint32_t> pixels = b.frame->Capture();
    return pixels.empty() ? -1
                          : GUIWidgetsTest::StripOfPixel(
                                pixels[static_cast<size_t>(kButtonCentre * b.frame->width + kButtonCentre)]);
  };
  EXPECT_EQ(PushableWidget::eNormal, strip());
  b.input->Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
  EXPECT_EQ(PushableWidget::ePushed, strip());
  b.input->Mouse(WM_LBUTTONUP, kButtonCentre, kButtonCentre);
  // The pointer is still over the button after the release, so the picture is hover rather than
  // normal.
  EXPECT_EQ(PushableWidget::eHover, strip());
  b.action.Enable(false);
  EXPECT_EQ(PushableWidget::eDisabled, strip());
}

}  // namespace
