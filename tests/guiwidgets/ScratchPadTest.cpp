/*
 * Drives a pad for three parameters with real window messages and checks the values and capture
 * records it leaves. Horizontal drags and arrows move X, vertical ones move Y, and the wheel, plus
 * and minus move Z; mouse and keyboard run through separate controls on the same parameters. Tests
 * of keys and the wheel take the focus first, which also clears the records. The default range is
 * 40, so a continuous step is 1 / 40 = 0.025, and Shift cuts it to a tenth. The last group covers
 * Z's fine-edit dialog.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataModel/GUIWidgets/CParamScratchPad.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/DialogFixtures.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::CRecordingParam;
using GUIWidgetsTest::RectOf;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;

// A 120 x 80 scratch pad on three recording parameters 0..1 (X and Y at
// 0.5, Z at 0.25, defaults 0.1, 0.2 and 0.3), hosted in a shown frame;
// input goes to the adapter's window as real messages.
struct SPad {
  // The parameters are declared before pad, which is given pointers to them, so they exist first
  // and are destroyed last. The pad gets its size before the frame takes it in.
  SPad()
      : x(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.1f),
        y(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.2f),
        z(kParamTypeFloat, 0.f, 1.f, 0.25f, 0.3f),
        pad(new CParamScratchPad(&x, &y, &z)) {
    pad->SetSize(Vexa::Core::C2DSize(kWidth, kHeight));
    frame.reset(new CFramedWidget(*pad, "scratch pad"));
    frame->ActivateForFocus();
    input.reset(new CInputSender(frame->Handle()));
  }
  ~SPad() {
    // Tear-down runs from the input sender to the frame and then to the pad. A test may have reset
    // these already; resetting an empty pointer does nothing.
    input.reset();
    frame.reset();
    pad.reset();
  }
  // A click takes the focus (keys and the wheel go to the focused widget);
  // the records start afresh after it.
  void Focus() {
    // Press and release at one point move nothing, so X and Y keep their values. A failing ASSERT
    // leaves this helper but not the calling test, which then goes on with its old records.
    input->Click(5, 5);
    ASSERT_TRUE(pad->HasFocus());
    Forget();
  }
  // Clears the records but not the values. It belongs between gestures: zeroing starts during a
  // capture would leave the later stop without a match.
  void Forget() {
    for (CRecordingParam* p : {&x, &y, &z}) {
      p->starts = p->stops = 0;
      p->writes.clear();
      p->inCapture.clear();
    }
  }
  // An untouched parameter passes with 0 starts and 0 stops. A write outside a capture fails, so a
  // test of the 'D' reset cannot use this check.
  void ExpectBalanced(const char* what) {
    for (CRecordingParam* p : {&x, &y, &z}) {
      EXPECT_EQ(p->starts, p->stops) << what;
      EXPECT_FALSE(p->IsCaptured()) << what;
      EXPECT_TRUE(p->AllWritesCaptured()) << what;
    }
  }

  CRecordingParam x, y, z;
  std::unique_ptr<CParamScratchPad> pad;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

TEST(ScratchPad, StartsWithRangesOf40InBothControlsAndSettersKeepThemEqual) {
  SPad s;
  EXPECT_TRUE(s.pad->IsAutoFocus());
  EXPECT_EQ(40, s.pad->GetXPixelRange());
  EXPECT_EQ(40, s.pad->GetYPixelRange());
  EXPECT_EQ(40, s.pad->GetZPixelRange());
  s.pad->SetXPixelRange(7);
  s.pad->SetYPixelRange(0);
  s.pad->SetZPixelRange(-3);
  // The setters reach the mouse and the keyboard control alike. Zero and negative ranges arrive
  // unchanged and are not clamped.
  EXPECT_EQ(7.f, s.pad->GetMouseControl().GetXPixelRange());
  EXPECT_EQ(7.f, s.pad->GetKeyboardControl().GetXPixelRange());
  EXPECT_EQ(0.f, s.pad->GetKeyboardControl().GetYPixelRange());
  EXPECT_EQ(-3.f, s.pad->GetMouseControl().GetZPixelRange());
  EXPECT_EQ(-3.f, s.pad->GetKeyboardControl().GetZPixelRange());
  EXPECT_EQ(7, s.pad->GetXPixelRange());
  // The far corner pixel (119, 79) counts as inside, so the pad takes the mouse up to its edge.
  EXPECT_TRUE(s.pad->HitTest(Vexa::Core::C2DPoint(kWidth - 1, kHeight - 1)));
}

TEST(ScratchPad, DragMovesXRightAndYUpFromTheAnchorInOneGesture) {
  SPad s;
  ASSERT_TRUE(s.frame->created);
  CInputSender& in = *s.input;
  in.Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON);
  EXPECT_TRUE(s.x.IsCaptured());
  EXPECT_TRUE(s.y.IsCaptured());
  EXPECT_FALSE(s.z.IsCaptured());
  // Values are worked out from the press point (60, 40), not from the previous move. At (70, 30)
  // both axes gain 10 / 40 = 0.25. At (110, 0) X would be 0.5 + 50 / 40 = 1.75 and is limited to
  // 1, yet going back to (60, 40) gives exactly 0.5 again, so the limit leaves no offset.
  const struct {
    int px, py;
    float x, y;
  } steps[] = {{70, 40, 0.75f, 0.5f}, {70, 30, 0.75f, 0.75f}, {50, 50, 0.25f, 0.25f},
               {110, 0, 1.f, 1.f},    {60, 40, 0.5f, 0.5f},   {40, 60, 0.f, 0.f}};
  for (const auto& step : steps) {
    in.Drag(step.px, step.py);
    EXPECT_NEAR(step.x, s.x.GetValue(), 1e-5f) << step.px << "," << step.py;
    EXPECT_NEAR(step.y, s.y.GetValue(), 1e-5f) << step.px << "," << step.py;
  }
  in.Mouse(WM_LBUTTONUP, 40, 60);
  EXPECT_EQ(1, s.x.starts);
  EXPECT_EQ(1, s.y.starts);
  EXPECT_EQ(0, s.z.starts);
  EXPECT_TRUE(s.z.writes.empty());
  s.ExpectBalanced("drag");
  // A move without the button is no drag.
  in.Mouse(WM_MOUSEMOVE, 100, 10);
  EXPECT_NEAR(0.f, s.x.GetValue(), 1e-6f);
}

TEST(ScratchPad, ShiftMidDragContinuesWithoutAJumpAtATenthOfTheSpeed) {
  SPad s;
  s.x.SetValue(0.25f);
  // Drops the record of the preparing write, which was made outside a capture and would fail the
  // balance check.
  s.Forget();
  CInputSender& in = *s.input;
  in.Mouse(WM_LBUTTONDOWN, 40, 40, MK_LBUTTON);
  in.Drag(50, 40);
  EXPECT_NEAR(0.5f, s.x.GetValue(), 1e-5f);
  in.Hold(true, false);
  // A move to the same point brings the new Shift state without any distance. The drag must take a
  // fresh anchor here; with the old one, the 10 pixels already travelled would be rescaled to a
  // tenth.
  in.Drag(50, 40);
  EXPECT_NEAR(0.5f, s.x.GetValue(), 1e-5f) << "no jump when Shift goes down";
  // At a tenth of the speed the range takes 400 pixels: 10 / 400 adds 0.025 to X, and 4 pixels up
  // add 0.01 to Y.
  in.Drag(60, 36);
  EXPECT_NEAR(0.525f, s.x.GetValue(), 1e-5f);
  EXPECT_NEAR(0.51f, s.y.GetValue(), 1e-5f);
  in.Release();
  in.Drag(60, 36);
  EXPECT_NEAR(0.525f, s.x.GetValue(), 1e-5f) << "no jump when Shift goes up";
  // Back at 40 pixels for the range, 4 / 40 adds 0.1 to 0.525.
  in.Drag(64, 36);
  EXPECT_NEAR(0.625f, s.x.GetValue(), 1e-5f);
  in.Mouse(WM_LBUTTONUP, 64, 36);
  s.ExpectBalanced("shift drag");
}

TEST(ScratchPad, PixelRangeZeroLeavesThatAxisAlone) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  for (bool xZero : {true, false}) {
    SPad s;
    if (xZero)
      s.pad->SetXPixelRange(0);
    else
      s.pad->SetYPixelRange(0);
    s.input->Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON);
    s.input->Drag(70, 30);
    s.input->Mouse(WM_LBUTTONUP, 70, 30);
    // A zero range suppresses the writes themselves, not just the change, while the other axis
    // gains 10 / 40 = 0.25 in the same drag.
    CRecordingParam& still = xZero ? s.x : s.y;
    CRecordingParam& moved = xZero ? s.y : s.x;
    EXPECT_TRUE(still.writes.empty()) << (xZero ? "x" : "y");
    EXPECT_NEAR(0.75f, moved.GetValue(), 1e-5f) << (xZero ? "x" : "y");
    // A key on the continuous axis with range 0 changes nothing either.
    s.Focus();
    s.input->KeyDown(xZero ? VK_RIGHT : VK_UP);
    s.input->KeyUp(xZero ? VK_RIGHT : VK_UP);
    // Here the value is compared and not the list of writes, so writing 0.5 again would pass.
    EXPECT_EQ(0.5f, still.GetValue()) << (xZero ? "x" : "y");
    s.ExpectBalanced("range 0");
  }
}

TEST(ScratchPad, WheelStepsZInsideItsOwnCaptureAndEndsFineMode) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  struct Case {
    const char* name;
    float positions;  // 0: continuous
    int delta;
    bool shift;
    float z;
  };
  // Five positions lie 1 / 4 apart, so a notch takes Z from 0.25 to 0.5, and two notches down
  // would give -0.25 and stop at 0. With Shift the step is 1 / 40 on a discrete axis and 1 / 400
  // on a continuous one. A delta of 60 is half a notch and makes no step.
  const Case cases[] = {
      {"discrete notch", 5, 120, false, 0.5f},
      {"discrete two notches down", 5, -240, false, 0.f},
      {"discrete fine notch", 5, 120, true, 0.25f + 1.f / 40.f},
      {"continuous notch", 0, 120, false, 0.25f + 1.f / 40.f},
      {"continuous fine notch", 0, 120, true, 0.25f + 1.f / 400.f},
      {"less than a notch", 0, 60, false, 0.25f},
      // The only position is 0; a division by n - 1 would write 1.
      {"one visible position", 1, 120, false, 0.f},
  };
  for (const Case& c : cases) {
    SPad s;
    if (c.positions > 0) s.pad->GetZControl().SetPositionsCount(static_cast<int>(c.positions));
    s.Focus();
    s.input->Hold(c.shift, false);
    s.input->Wheel(c.delta, 10, 10);
    s.input->Release();
    EXPECT_NEAR(c.z, s.z.GetValue(), 1e-5f) << c.name;
    // This holds for the half notch too: its capture is opened and closed although the value stays
    // the same.
    EXPECT_EQ(1, s.z.starts) << c.name;
    // Fine mode that Shift switched on for the wheel must not carry over into the next gesture.
    EXPECT_FALSE(s.pad->GetZControl().IsFineMode()) << c.name;
    EXPECT_TRUE(s.x.writes.empty() && s.y.writes.empty()) << c.name;
    s.ExpectBalanced(c.name);
  }
}

TEST(ScratchPad, KeysStepTheirAxisByTheRangeOrOnePositionAndPagesByFive) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  struct Case {
    const char* name;
    bool discrete;  // 5 positions on every axis
    std::function<void(CInputSender&)> keys;
    float x, y, z;
  };
  const float d = 1.f / 40.f;
  // A page is five steps, 5 * 0.025 = 0.125 on a continuous axis. With five positions it would be
  // 5 * 0.25 = 1.25, so page down from 0.5 stops at 0. A repeat count multiplies the step: down
  // three gives 0.5 - 0.075 = 0.425.
  const Case cases[] = {
      {"up", false, [](CInputSender& in) { in.KeyDown(VK_UP); }, 0.5f, 0.5f + d, 0.25f},
      {"down three", false, [](CInputSender& in) { in.KeyDown(VK_DOWN, 3); }, 0.5f, 0.5f - 3 * d, 0.25f},
      {"right", false, [](CInputSender& in) { in.KeyDown(VK_RIGHT); }, 0.5f + d, 0.5f, 0.25f},
      {"left two", false, [](CInputSender& in) { in.KeyDown(VK_LEFT, 2); }, 0.5f - 2 * d, 0.5f, 0.25f},
      {"page up", false, [](CInputSender& in) { in.KeyDown(VK_PRIOR); }, 0.5f, 0.5f + 5 * d, 0.25f},
      {"page down", false, [](CInputSender& in) { in.KeyDown(VK_NEXT); }, 0.5f, 0.5f - 5 * d, 0.25f},
      {"fine up", false,
       [](CInputSender& in) {
         in.Hold(true, false);
         in.KeyDown(VK_UP);
         in.Release();
       },
       0.5f, 0.5f + d / 10.f, 0.25f},
      {"plus", false, [](CInputSender& in) { in.Char('+'); }, 0.5f, 0.5f, 0.25f + d},
      {"minus two", false, [](CInputSender& in) { in.Char('-', 2); }, 0.5f, 0.5f, 0.25f - 2 * d},
      {"discrete up", true, [](CInputSender& in) { in.KeyDown(VK_UP); }, 0.5f, 0.75f, 0.25f},
      {"discrete page down", true, [](CInputSender& in) { in.KeyDown(VK_NEXT); }, 0.5f, 0.f, 0.25f},
      {"discrete right", true, [](CInputSender& in) { in.KeyDown(VK_RIGHT); }, 0.75f, 0.5f, 0.25f},
      {"discrete plus", true, [](CInputSender& in) { in.Char('+'); }, 0.5f, 0.5f, 0.5f},
      {"a letter", false, [](CInputSender& in) { in.Char('x'); }, 0.5f, 0.5f, 0.25f},
  };
  for (const Case& c : cases) {
    SPad s;
    if (c.discrete)
      for (auto* k : {&s.pad->GetXControl(), &s.pad->GetYControl(), &s.pad->GetZControl()})
        k->SetPositionsCount(5);
    s.Focus();
    c.keys(*s.input);
    EXPECT_NEAR(c.x, s.x.GetValue(), 1e-5f) << c.name;
    EXPECT_NEAR(c.y, s.y.GetValue(), 1e-5f) << c.name;
    EXPECT_NEAR(c.z, s.z.GetValue(), 1e-5f) << c.name;
    // Releases whatever key the case pressed, since an arrow's capture stays open until then and
    // the balance check would fail. Releasing the keys that were not down leaves the balance as it
    // is.
    for (WPARAM key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT}) s.input->KeyUp(key);
    s.ExpectBalanced(c.name);
  }
}

TEST(ScratchPad, SingleVisiblePositionStepsKeysAndWheelByNothing) {
  SPad s;
  for (auto* k : {&s.pad->GetXControl(), &s.pad->GetYControl(), &s.pad->GetZControl()})
    k->SetPositionsCount(1);
  ASSERT_EQ(1.f, s.pad->GetZControl().GetVisiblePositionsCount());
  s.Focus();
  s.input->KeyDown(VK_UP);
  s.input->KeyDown(VK_RIGHT);
  // One release closes the gestures of both arrows, so VK_UP needs no key-up of its own.
  s.input->KeyUp(VK_RIGHT);
  s.input->Char('+');
  s.input->Wheel(120, 10, 10);
  s.input->Wheel(60, 10, 10);  // less than a notch: 0 steps
  // The only position is 0: each step writes it again; a step of
  // 1 / (n - 1) = inf would make 0 steps a NaN, which writes nothing.
  EXPECT_EQ(1u, s.x.writes.size());
  EXPECT_EQ(1u, s.y.writes.size());
  // Plus, the full notch and the half notch write once each.
  EXPECT_EQ(3u, s.z.writes.size());
  for (CRecordingParam* p : {&s.x, &s.y, &s.z})
    for (float w : p->writes) EXPECT_EQ(0.f, w);
  s.ExpectBalanced("one position");
}

TEST(ScratchPad, HeldArrowIsOneGestureUntilTheReleaseOfAWantedKey) {
  SPad s;
  s.Focus();
  s.input->KeyDown(VK_UP, 3);
  EXPECT_NEAR(0.5f + 3.f / 40.f, s.y.GetValue(), 1e-5f);
  // A further key-down while the arrow is held joins the running capture, so starts stays at 1
  // while four steps in all bring Y to 0.6.
  s.input->KeyDown(VK_UP);
  s.input->KeyDown(VK_RIGHT);
  EXPECT_TRUE(s.y.IsCaptured());
  EXPECT_TRUE(s.x.IsCaptured());
  EXPECT_EQ(1, s.y.starts);
  // Shift is not a key of the pad: its release ends nothing.
  s.input->KeyDown(VK_SHIFT);
  s.input->KeyUp(VK_SHIFT);
  EXPECT_TRUE(s.y.IsCaptured());
  s.input->KeyUp(VK_UP);
  EXPECT_FALSE(s.y.IsCaptured());
  EXPECT_FALSE(s.x.IsCaptured()) << "one release ends the gestures of both axes";
  EXPECT_NEAR(0.5f + 4.f / 40.f, s.y.GetValue(), 1e-5f);
  EXPECT_EQ(1, s.y.starts);
  s.ExpectBalanced("held arrow");
}

TEST(ScratchPad, PlusAndMinusAreEachOneBalancedGestureInTheNamedDirection) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  for (bool reversed : {false, true}) {
    SPad s;
    // Reversing Z shows that plus and minus follow the value and not the direction in which the
    // control presents it.
    s.pad->GetZControl().SetReverse(reversed);
    s.Focus();
    s.input->Char('+');
    EXPECT_FALSE(s.z.IsCaptured()) << reversed;
    EXPECT_NEAR(0.25f + 1.f / 40.f, s.z.GetValue(), 1e-5f) << "plus raises Z, reversed " << reversed;
    // The three repeats form one gesture: 0.275 - 3 * 0.025 = 0.2. Together with the plus that
    // makes 2 starts.
    s.input->Char('-', 3);
    EXPECT_NEAR(0.25f - 2.f / 40.f, s.z.GetValue(), 1e-5f) << "minus lowers Z, reversed " << reversed;
    EXPECT_EQ(2, s.z.starts);
    s.ExpectBalanced(reversed ? "reversed" : "plain");
  }
}

TEST(ScratchPad, PlusDuringAHeldArrowLeavesTheArrowsGestureRunning) {
  SPad s;
  s.Focus();
  s.input->KeyDown(VK_UP);
  // Plus opens and closes a capture on Z by itself. The one on Y belongs to the arrow and has to
  // wait for that key's release.
  s.input->Char('+');
  EXPECT_TRUE(s.y.IsCaptured());
  EXPECT_FALSE(s.z.IsCaptured());
  s.input->KeyUp(VK_UP);
  s.ExpectBalanced("arrow and plus");
}

TEST(ScratchPad, DResetsAllThreeWithoutCapture) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  for (char c : {'D', 'd'}) {
    SPad s;
    s.Focus();
    s.input->Char(c);
    EXPECT_NEAR(0.1f, s.x.GetValue(), 1e-6f) << c;
    EXPECT_NEAR(0.2f, s.y.GetValue(), 1e-6f) << c;
    EXPECT_NEAR(0.3f, s.z.GetValue(), 1e-6f) << c;
    // The reset writes outside a capture, so the starts are counted here instead of calling
    // ExpectBalanced, which would reject such writes.
    EXPECT_EQ(0, s.x.starts + s.y.starts + s.z.starts) << c;
  }
}

TEST(ScratchPad, KeyTableClaimsItsKeysOnly) {
  SPad s;
  // The answer depends on the message as well as the key: 'D' is claimed as WM_CHAR but not as
  // WM_KEYDOWN. The key-up of an arrow is claimed because that release is what ends its gesture.
  struct Case {
    UINT message;
    WPARAM key;
    bool wanted;
  };
  // Unlike the knob's, Shift is not among them: its release ends no gesture.
  const Case cases[] = {
      {WM_CHAR, '+', true},         {WM_CHAR, '-', true},        {WM_CHAR, 'D', true},
      {WM_CHAR, 'd', true},         {WM_CHAR, 'E', true},        {WM_CHAR, 'e', true},
      {WM_CHAR, 'x', false},        {WM_CHAR, '*', false},       {WM_KEYDOWN, VK_UP, true},
      {WM_KEYDOWN, VK_DOWN, true},  {WM_KEYDOWN, VK_LEFT, true}, {WM_KEYDOWN, VK_RIGHT, true},
      {WM_KEYDOWN, VK_PRIOR, true}, {WM_KEYDOWN, VK_NEXT, true}, {WM_KEYDOWN, VK_SHIFT, false},
      {WM_KEYDOWN, VK_HOME, false}, {WM_KEYDOWN, 'D', false},    {WM_KEYUP, VK_LEFT, true}};
  for (const Case& c : cases) {
    Vexa::GUI::CWin32NativeEvent native(s.frame->Handle(), c.message, c.key, 1);
    const Vexa::GUI::CWin32KeyEvent event(native);
    EXPECT_EQ(c.wanted, s.pad->GetKeyboardControl().WantsKey(event)) << c.message << " " << c.key;
    // The adapter's keyboard target follows the focus, so the pad is focused before the same
    // question takes the window's route.
    s.pad->SetFocus(true);
    EXPECT_EQ(c.wanted, s.frame->Adapter().GetKeyboardTarget().WantsKey(event)) << c.message << " " << c.key;
  }
}

TEST(ScratchPad, AltClickAndRightClickResetAllThreeInsideOneCaptureEach) {
  SPad s;
  // The flags of Hold are Shift and Alt, in that order, so this holds Alt alone.
  s.input->Hold(false, true);
  s.input->Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON);
  EXPECT_FALSE(s.x.IsCaptured() || s.y.IsCaptured() || s.z.IsCaptured()) << "reset and stopped at once";
  s.input->Drag(80, 20);
  s.input->Mouse(WM_LBUTTONUP, 80, 20);
  s.input->Release();
  EXPECT_NEAR(0.1f, s.x.GetValue(), 1e-6f) << "Alt + click is no drag";
  EXPECT_NEAR(0.2f, s.y.GetValue(), 1e-6f);
  EXPECT_NEAR(0.3f, s.z.GetValue(), 1e-6f);
  for (CRecordingParam* p : {&s.x, &s.y, &s.z}) EXPECT_EQ(1, p->starts);
  s.ExpectBalanced("alt click");

  s.x.SetValue(0.9f);
  s.y.SetValue(0.9f);
  s.z.SetValue(0.9f);
  // Clears the Alt click's records and the preparing writes, so the single start of the right
  // click can be counted.
  s.Forget();
  s.input->Mouse(WM_RBUTTONDOWN, 60, 40, MK_RBUTTON);
  EXPECT_NEAR(0.1f, s.x.GetValue(), 1e-6f);
  EXPECT_NEAR(0.2f, s.y.GetValue(), 1e-6f);
  EXPECT_NEAR(0.3f, s.z.GetValue(), 1e-6f);
  EXPECT_TRUE(s.x.IsCaptured() && s.y.IsCaptured() && s.z.IsCaptured()) << "until the button comes up";
  s.input->Mouse(WM_RBUTTONUP, 60, 40);
  for (CRecordingParam* p : {&s.x, &s.y, &s.z}) EXPECT_EQ(1, p->starts);
  s.ExpectBalanced("right click");
}

TEST(ScratchPad, MouseReleaseLeavesAKeyboardGestureRunningAndKeysADrag) {
  SPad s;
  s.Focus();
  // The arrow holds Y before the clicks come. A mouse release may end only a capture that the
  // mouse began, or the held key would lose its gesture.
  s.input->KeyDown(VK_UP);
  s.input->Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON);
  s.input->Mouse(WM_LBUTTONUP, 60, 40);
  s.input->Mouse(WM_RBUTTONDOWN, 60, 40, MK_RBUTTON);
  s.input->Mouse(WM_RBUTTONUP, 60, 40);
  EXPECT_TRUE(s.y.IsCaptured()) << "the arrow's gesture outlives the clicks";
  s.input->KeyUp(VK_UP);
  EXPECT_FALSE(s.y.IsCaptured());
  s.ExpectBalanced("keys then clicks");

  // The other way round: the drag holds X and Y, so the arrow's release must leave X captured for
  // the move that follows.
  s.input->Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON);
  s.input->KeyDown(VK_RIGHT);
  s.input->KeyUp(VK_RIGHT);
  EXPECT_TRUE(s.x.IsCaptured()) << "the drag's gesture outlives the key";
  s.input->Drag(70, 40);
  s.input->Mouse(WM_LBUTTONUP, 70, 40);
  s.ExpectBalanced("drag then keys");
}

TEST(ScratchPad, ClicksWheelAndKeysLeaveAGestureBegunElsewhereRunning) {
  // As an open fine-edit dialog holds Z (and another widget could hold X).
  SPad s;
  s.Focus();
  // Started after Focus, which zeroes the counts. The matching loop below supplies the stops;
  // until then no input may add one.
  for (auto* k : {&s.pad->GetXControl(), &s.pad->GetYControl(), &s.pad->GetZControl()}) k->StartCapture();
  s.input->Mouse(WM_RBUTTONDOWN, 60, 40, MK_RBUTTON);
  s.input->Mouse(WM_RBUTTONUP, 60, 40);
  s.input->Hold(false, true);
  s.input->Click(60, 40);
  s.input->Release();
  s.input->Click(60, 40);
  s.input->Wheel(120, 10, 10);
  s.input->Char('+');
  s.input->KeyDown(VK_UP);
  s.input->KeyUp(VK_UP);
  EXPECT_TRUE(s.x.IsCaptured() && s.y.IsCaptured() && s.z.IsCaptured());
  EXPECT_EQ(0, s.x.stops + s.y.stops + s.z.stops);
  // The right click and the Alt click put Z back to its default 0.3; the wheel and the plus then
  // add 0.025 each, giving 0.35.
  EXPECT_NEAR(0.3f + 2.f / 40.f, s.z.GetValue(), 1e-5f)
      << "reset, then a notch and a plus inside that gesture";
  for (auto* k : {&s.pad->GetXControl(), &s.pad->GetYControl(), &s.pad->GetZControl()}) k->StopCapture();
  s.ExpectBalanced("gesture from elsewhere");
}

TEST(ScratchPad, DestroyedMidGestureStopsItsCaptures) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  struct Case {
    const char* name;
    std::function<void(SPad&)> begin;
  };
  const Case cases[] = {
      {"drag", [](SPad& s) { s.input->Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON); }},
      {"right press", [](SPad& s) { s.input->Mouse(WM_RBUTTONDOWN, 60, 40, MK_RBUTTON); }},
      {"held arrow",
       [](SPad& s) {
         s.Focus();
         s.input->KeyDown(VK_DOWN);
       }},
  };
  for (const Case& c : cases) {
    SPad s;
    c.begin(s);
    // The arrow captures Y alone while both mouse presses involve X as well, hence the test for
    // either one.
    ASSERT_TRUE(s.x.IsCaptured() || s.y.IsCaptured()) << c.name;
    // The same order as in the destructor of SPad. The parameters outlive the pad, so their counts
    // can still be read once it is gone.
    s.input.reset();
    s.frame.reset();
    s.pad.reset();
    s.ExpectBalanced(c.name);
  }
}

// ---- the fine-edit dialog of Z

TEST(ScratchPadFineEditDialog, DoubleClickOpensZsDialogAtTheMouseAndItsReleaseEndsNothingOfIt) {
  VexaTest::CInputLock lock;  // the dialog activates itself
  SPad s;
  // Set before the dialog opens, because the name is expected as its window title.
  s.z.Info().SetName("Depth");
  ASSERT_TRUE(s.frame->created);
  // Windows reports a double click as down, up, double-click, up, and this sequence repeats that.
  // The last release arrives after the double click, so it must not end the capture the dialog
  // needs.
  s.input->Click(30, 20);
  s.input->Mouse(WM_LBUTTONDBLCLK, 30, 20, MK_LBUTTON);
  s.input->Mouse(WM_LBUTTONUP, 30, 20);
  VexaTest::PumpFor(30);
  CGUISysParamFineEditDialog* dialog = s.pad->GetMouseControl().GetDialog();
  ASSERT_NE(nullptr, dialog);
  HWND window = dialog->GetHandle();
  // The mouse position is converted to screen coordinates to match the window rectangle, whose
  // top-left corner should lie on it.
  POINT at = {30, 20};
  ClientToScreen(s.frame->Handle(), &at);
  EXPECT_EQ(at.x, RectOf(window).left);
  EXPECT_EQ(at.y, RectOf(window).top);
  EXPECT_EQ("Depth", GUIWidgetsTest::TextOf(window));
  EXPECT_TRUE(s.z.IsCaptured()) << "the dialog's gesture";
  // Destroying the dialog is what ends its capture on Z, so the balance is checked after this and
  // not before.
  dialog->Destroy();
  VexaTest::PumpFor(20);
  s.ExpectBalanced("dialog");
}

TEST(ScratchPadFineEditDialog, TheEKeyOpensZsDialogAtTheWidgetsCentre) {
  VexaTest::CInputLock lock;
  for (char key : {'E', 'e'}) {
    SPad s;
    // Focus clicks at (5, 5), so a dialog at the centre (60, 40) shows that the key does not reuse
    // the last mouse position.
    s.Focus();
    s.input->Char(key);
    VexaTest::PumpFor(30);
    CGUISysParamFineEditDialog* dialog = s.pad->GetKeyboardControl().GetDialog();
    ASSERT_NE(nullptr, dialog) << key;
    POINT centre = {kWidth / 2, kHeight / 2};
    ClientToScreen(s.frame->Handle(), &centre);
    EXPECT_EQ(centre.x, RectOf(dialog->GetHandle()).left) << key;
    EXPECT_EQ(centre.y, RectOf(dialog->GetHandle()).top) << key;
    EXPECT_EQ(nullptr, s.pad->GetMouseControl().GetDialog()) << "a dialog per control";
  }
}

TEST(ScratchPadFineEditDialog, AfterDisableFineEditNothingOpensWhileTheWheelStillMovesZ) {
  SPad s;
  // One call turns the dialog off for both the mouse and the keyboard control; stepping Z must go
  // on working.
  s.pad->DisableFineEdit();
  s.Focus();
  s.input->Mouse(WM_LBUTTONDBLCLK, 30, 20, MK_LBUTTON);
  s.input->Mouse(WM_LBUTTONUP, 30, 20);
  s.input->Char('E');
  s.input->Char('e');
  // Gives a dialog that opens from a later message the chance to appear before the null checks.
  VexaTest::PumpFor(20);
  EXPECT_EQ(nullptr, s.pad->GetMouseControl().GetDialog());
  EXPECT_EQ(nullptr, s.pad->GetKeyboardControl().GetDialog());
  s.input->Wheel(120, 10, 10);
  s.input->Char('+');
  // One notch and one plus: 0.25 + 2 * 0.025 = 0.3.
  EXPECT_NEAR(0.25f + 2.f / 40.f, s.z.GetValue(), 1e-5f);
  s.ExpectBalanced("no dialog");
}

}  // namespace
