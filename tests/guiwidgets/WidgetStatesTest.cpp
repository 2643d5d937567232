/*
 * Checks how a widget's state is worked out and how the graphics turn it into a picture. The
 * pushable state combines the enabled, pushed, hover and focus conditions into one value, notifies
 * when that value changes, and the graphics pick the picture slot with the same number. The first
 * tests drive a whole widget through a host window; the later ones give the graphics a plain value
 * in place of the widget state, so that sizing, drawing and invalidation are tested alone.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/TValue.h"
#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "GUI/CLightWidget.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/GraphTestSupport.h"
#include "guiwidgets/Support/KnobTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using GraphTest::CInvalidateCounter;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::DrawDirectly;
using GUIWidgetsTest::FrameColor;
using GUIWidgetsTest::MakeStrip;
using Vexa::Core::C2DSize;

namespace {

// A pressable picture widget as the action button builds one: both states
// and the state graphics, pictures 0..4 of 30 x 20 with their own colours.
class CPicturesWidget : public Vexa::GUI::CLightWidget {
 public:
  // Members are built in the order of their declaration, so the state must stay declared before
  // the graphics that are constructed on it.
  CPicturesWidget() : pushable(*this), inactive(*this), graphics(pushable) {
    for (int s = 0; s < 5; ++s)
      if (auto picture = MakeStrip(s, 1, 30, 20)) graphics.SetNormalImage(s, *picture, nullptr);
    // The pictures go in first because the graphics take their size from them only in this call;
    // the graphics are connected to the widget once that size is known.
    graphics.UpdateSize();
    ConnectGraphics();
  }
  // The body of a destructor runs before the members are destroyed, so the graphics are
  // disconnected while they and the state still exist.
  ~CPicturesWidget() override { DisconnectGraphics(); }
  Vexa::Graphics::I2DGraphics& GetDrawer() override { return graphics; }

  CPushableWidgetState pushable;
  CInactiveWidgetState inactive;
  CPushableImageWidgetGraphics graphics;
};

// Gives readable names for failure messages. The table follows the numbers of the state values, 0
// for disabled up to 4 for pushed, and a number outside that range gives "?".
std::string Name(int state) {
  static const char* const names[] = {"disabled", "normal", "focus", "hover", "pushed"};
  return state >= 0 && state < 5 ? names[state] : "?";
}

TEST(PushableWidgetState, FollowsRealInputWithDisabledOverPushedOverHoverOverFocus) {
  CPicturesWidget widget;
  CFramedWidget frame(widget, "states");
  ASSERT_TRUE(frame.created);
  CInputSender input(frame.Handle());
  struct Step {
    const char* action;
    int pushable;
    int inactive;
  };
  // Each step starts from what the steps before it left behind, so the order matters. For example,
  // the click gives the focus but hover hides it until "leave", and "enable" shows pushed again
  // because the flag outlived the disabling.
  const Step steps[] = {
      {"start", PushableWidget::eNormal, InactiveWidget::eEnabled},
      {"move over", PushableWidget::eHover, InactiveWidget::eEnabled},
      {"press", PushableWidget::eHover, InactiveWidget::eEnabled},
      {"push", PushableWidget::ePushed, InactiveWidget::eEnabled},
      {"unpush", PushableWidget::eHover, InactiveWidget::eEnabled},
      {"leave", PushableWidget::eFocus, InactiveWidget::eEnabled},
      {"push", PushableWidget::ePushed, InactiveWidget::eEnabled},
      {"unpush", PushableWidget::eFocus, InactiveWidget::eEnabled},
      {"unfocus", PushableWidget::eNormal, InactiveWidget::eEnabled},
      {"push", PushableWidget::ePushed, InactiveWidget::eEnabled},
      // Disabling the host window also takes the focus away.
      {"disable", PushableWidget::eDisabled, InactiveWidget::eDisabled},
      {"enable", PushableWidget::ePushed, InactiveWidget::eEnabled},
      {"unpush", PushableWidget::eNormal, InactiveWidget::eEnabled},
  };
  for (const Step& step : steps) {
    const std::string action = step.action;
    if (action == "move over") input.Mouse(WM_MOUSEMOVE, 5, 5);
    if (action == "press") {
      // The click is there for the focus. The expected value after it is still hover; the pushed
      // value appears only in the steps that set the flag themselves.
      input.Mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
      input.Mouse(WM_LBUTTONUP, 5, 5);
      ASSERT_TRUE(widget.HasFocus());
    }
    if (action == "push") widget.pushable.SetPushed(true);
    if (action == "unpush") widget.pushable.SetPushed(false);
    if (action == "disable") widget.Enable(false);
    if (action == "enable") widget.Enable(true);
    // The message is sent by hand because the earlier moves were simulated too, and the real
    // pointer need not be over the window.
    if (action == "leave") SendMessageA(frame.Handle(), WM_MOUSELEAVE, 0, 0);
    if (action == "unfocus") widget.SetFocus(false);
    EXPECT_EQ(Name(step.pushable), Name(widget.pushable.GetValue())) << action;
    EXPECT_EQ(step.inactive, widget.inactive.GetValue()) << action;
    // The graphics shows the picture of the state value.
    const std::vector<uint32_t> pixels = frame.Capture();
    ASSERT_FALSE(pixels.empty());
    // Row 10, column 15 is the middle of the 30 x 20 picture, which has one colour per state.
    EXPECT_EQ(FrameColor(step.pushable, 0), pixels[static_cast<size_t>(10 * frame.width + 15)]) << action;
  }
}

TEST(PushableWidgetState, PushedFlagWrittenTwiceNotifiesOnce) {
  CPicturesWidget widget;
  DataModelTest::CEventRecorder events;
  events.Listen(widget.pushable.GetValueChangedEvent(), "changed");
  widget.pushable.SetPushed(true);
  widget.pushable.SetPushed(true);
  EXPECT_EQ("changed", events.Log());
  EXPECT_TRUE(widget.pushable.IsPushed());
  // Disabled while pushed: the value goes to 0 and comes back to pushed.
  widget.Enable(false);
  // The flag is set already and the value is held at disabled, so this write changes nothing and
  // must not notify.
  widget.pushable.SetPushed(true);
  EXPECT_EQ(PushableWidget::eDisabled, widget.pushable.GetValue());
  widget.Enable(true);
  EXPECT_EQ(PushableWidget::ePushed, widget.pushable.GetValue());
  // Five writes or switches give three notifications: the first push, the disabling and the
  // enabling.
  EXPECT_EQ("changed changed changed", events.Log());
}

// Puts the graphics on a plain value, so a test can set a state directly without a window or
// input. The value is declared first because the graphics are constructed on it.
struct SStateGraphics {
  SStateGraphics() : state(PushableWidget::eNormal), graphics(state) {}
  Vexa::Core::TValue<PushableWidget::EStateValue> state;
  CPushableImageWidgetGraphics graphics;
};

TEST(PushableImageWidgetGraphics, TakesTheLargestWidthAndHeightOfItsPictures) {
  SStateGraphics g;
  auto wide = MakeStrip(1, 1, 30, 10);
  auto tall = MakeStrip(3, 1, 12, 25);
  ASSERT_TRUE(wide && tall);
  // Width and height come from different pictures: 30 x 10 and 12 x 25 must give 30 x 25. One is
  // set as a normal and the other as an alpha image, so both kinds have to count.
  g.graphics.SetNormalImage(PushableWidget::eNormal, *wide, nullptr);
  g.graphics.SetAlphaImage(PushableWidget::eHover, *tall);
  C2DSize size;
  EXPECT_EQ(C2DSize(0, 0), g.graphics.GetSize(size)) << "sized only by UpdateSize";
  g.graphics.UpdateSize();
  EXPECT_EQ(C2DSize(30, 25), g.graphics.GetSize(size));
  EXPECT_EQ(C2DSize(30, 25), g.graphics.GetImageDrawer().GetSize(size));
  EXPECT_EQ(5, g.graphics.GetImageDrawer().GetCatalog().GetCount());
}

TEST(PushableImageWidgetGraphics, DrawsTheStatesSlotAndNothingForAnEmptyOne) {
  SStateGraphics g;
  for (int s : {PushableWidget::eDisabled, PushableWidget::eNormal, PushableWidget::ePushed})
    if (auto picture = MakeStrip(s, 1, 16, 16)) g.graphics.SetNormalImage(s, *picture, nullptr);
  g.graphics.UpdateSize();
  const uint32_t white = 0xFFFFFFu;
  // Slots 2 and 3, focus and hover, get no picture, so the white ground must stay visible there
  // and the hit test must fail.
  const uint32_t expected[] = {FrameColor(0, 0), FrameColor(1, 0), white, white, FrameColor(4, 0)};
  for (int s = 0; s < 5; ++s) {
    g.state.SetValue(static_cast<PushableWidget::EStateValue>(s));
    const std::vector<uint32_t> pixels = DrawDirectly(g.graphics);
    ASSERT_EQ(256u, pixels.size());
    EXPECT_EQ(expected[s], pixels[8 * 16 + 8]) << Name(s) << ": no fallback to the normal picture";
    EXPECT_EQ(expected[s] != white, g.graphics.HitTest(Vexa::Core::C2DPoint(8, 8))) << Name(s);
  }
}

TEST(PushableImageWidgetGraphics, RedrawsOnlyWhenTheStateValueChanges) {
  SStateGraphics g;
  if (auto picture = MakeStrip(1, 1, 16, 16)) g.graphics.SetNormalImage(1, *picture, nullptr);
  g.graphics.UpdateSize();
  CInvalidateCounter invalidations(g.graphics);
  g.state.SetValue(PushableWidget::eNormal);
  g.graphics.Update();
  EXPECT_EQ(0, invalidations.count);
  // Hover has no picture here, yet the change must still invalidate, since the normal picture has
  // to disappear from the screen.
  g.state.SetValue(PushableWidget::eHover);
  EXPECT_EQ(1, invalidations.count);
  g.state.SetValue(PushableWidget::eHover);
  EXPECT_EQ(1, invalidations.count);
  g.state.SetValue(PushableWidget::eDisabled);
  EXPECT_EQ(2, invalidations.count);
}

}  // namespace
