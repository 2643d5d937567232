/*
 * Puts a film-strip knob in a real window, sends it mouse, wheel and key messages, and checks the
 * frame it shows, the values it writes and the captures it opens and closes on the parameter. The
 * number of frames also sets the number of positions, and a value shows frame round(value *
 * (frames - 1)). A drag or a held key starts one capture and stops it at its own release, so many
 * tests compare starts with stops. Colour-coded strips let a single centre pixel tell the state's
 * strip and the frame. Wheel and key input needs the focus, which Focus gives by a click.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/GraphTestSupport.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GraphTest::CInvalidateCounter;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::FillKnobStrips;
using GUIWidgetsTest::FrameOfPixel;
using GUIWidgetsTest::IsFramePixel;
using GUIWidgetsTest::MakeStrip;
using GUIWidgetsTest::StripOfPixel;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

constexpr int kSide = 24;
constexpr int kCentre = kSide / 2;

// A knob on a recording float parameter 0..1, with test strips of the given
// frames in all five state slots, hosted in a shown frame window. Input goes
// to the adapter's window as real messages.
struct SKnob {
  explicit SKnob(int frames = 2, float value = 0.f, float defaultValue = 0.f)
      : param(kParamTypeFloat, 0.f, 1.f, value, defaultValue), knob(&param) {
    // The count goes in before the strips, as it decides how a picture is cut into frames and how
    // many positions the control has.
    knob.GetKnobGraphics().SetImagesCount(frames);
    FillKnobStrips(knob.GetKnobGraphics(), frames, kSide, kSide);
    frame.reset(new CFramedWidget(knob, "knob"));
    input.reset(new CInputSender(frame->Handle()));
  }
  // The pixel at the knob's centre, drawn into a 32-bit DIB.
  uint32_t Pixel() {
    const std::vector<uint32_t> pixels = frame->Capture();
    return pixels.empty() ? 0u : pixels[static_cast<size_t>(kCentre * frame->width + kCentre)];
  }
  int ShownFrame() { return FrameOfPixel(Pixel()); }
  int ShownStrip() { return StripOfPixel(Pixel()); }
  // A click focuses the knob (wheel and keys go to the focused widget); the
  // counts start afresh after it.
  void Focus() {
    // The click itself opens and closes a capture; Forget drops it so that a test can expect exact
    // counts such as 1 and 1.
    input->Click(kCentre, kCentre);
    ASSERT_TRUE(knob.HasFocus());
    Forget();
  }
  void Forget() {
    param.starts = param.stops = 0;
    param.writes.clear();
  }
  float Normalized() const { return const_cast<SKnob*>(this)->knob.GetControl().GetNormalizedValue(); }

  CRecordingParam param;
  CGUIImageParamKnob knob;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

// ---- frames

TEST(ImageParamKnob, ShowsTheFrameOfTheRoundedPosition) {
  struct Case {
    int frames;
    float value;
    int frame;
  };
  // Halves round up: 0.5 of 2 frames is 0.5 * 1, frame 1, and of 64 frames 0.5 * 63 = 31.5, frame
  // 32. 0.49 stays at frame 0, and 0.3 of 11 is 0.3 * 10 = 3.
  const Case cases[] = {{2, 0.f, 0},    {2, 0.49f, 0}, {2, 0.5f, 1},  {2, 1.f, 1},
                        {64, 0.5f, 32}, {64, 0.f, 0},  {64, 1.f, 63}, {11, 0.3f, 3}};
  SKnob k;
  ASSERT_TRUE(k.frame->created);
  for (const Case& c : cases) {
    k.knob.GetKnobGraphics().SetImagesCount(c.frames);
    FillKnobStrips(k.knob.GetKnobGraphics(), c.frames, kSide, kSide);
    k.param.SetValue(c.value);
    // The index and the pixel are checked apart: the first is what the drawer was told, the second
    // is what it cut out of the strip.
    EXPECT_EQ(c.frame, k.knob.GetKnobGraphics().GetFilmStripDrawer().GetFrameIndex())
        << c.frames << " frames at " << c.value;
    EXPECT_EQ(c.frame, k.ShownFrame()) << c.frames << " frames at " << c.value;
    EXPECT_EQ(PushableWidget::eNormal, k.ShownStrip());
  }
}

TEST(ImageParamKnob, StartsWithTwoFramesAndTwoPositionsAndAutoFocus) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
  CGUIImageParamKnob knob(&param);
  EXPECT_EQ(2, knob.GetKnobGraphics().GetFramesCount());
  EXPECT_EQ(2, knob.GetKnobGraphics().GetFilmStripDrawer().GetFrameCount());
  EXPECT_EQ(2, knob.GetControl().GetPositionsCount());
  EXPECT_EQ(5, knob.GetKnobGraphics().GetFilmStripDrawer().GetCatalog().GetCount());
  EXPECT_TRUE(knob.IsAutoFocus());
  EXPECT_EQ(60.f, knob.GetMouseControl().GetPixelRange());
  EXPECT_EQ(60.f, knob.GetKeyboardControl().GetPixelRange());
  knob.SetPixelRange(90);
  EXPECT_EQ(90.f, knob.GetMouseControl().GetPixelRange());
  EXPECT_EQ(90.f, knob.GetKeyboardControl().GetPixelRange());
}

TEST(ImageParamKnob, DisablingShowsTheDisabledStripAtTheSameFrame) {
  SKnob k(64, 0.5f);
  ASSERT_EQ(32, k.ShownFrame());
  k.knob.Enable(false);
  EXPECT_EQ(PushableWidget::eDisabled, k.ShownStrip());
  EXPECT_EQ(32, k.ShownFrame());
  k.knob.Enable(true);
  EXPECT_EQ(PushableWidget::eNormal, k.ShownStrip());
}

TEST(ImageParamKnob, StateChangeBetweenSlotsOfOneImageDoesNotRedraw) {
  SKnob k(2);
  auto shared = MakeStrip(PushableWidget::eNormal, 2, kSide, kSide);
  ASSERT_TRUE(shared);
  CParamKnobGraphics& graphics = k.knob.GetKnobGraphics();
  graphics.SetNormalImage(PushableWidget::eNormal, *shared, nullptr);
  graphics.SetNormalImage(PushableWidget::eFocus, *shared, nullptr);
  CInvalidateCounter invalidations(graphics);
  k.knob.SetFocus(true);
  ASSERT_EQ(PushableWidget::eFocus, k.knob.GetWidgetState().GetValue());
  EXPECT_EQ(0, invalidations.count);
  EXPECT_EQ(PushableWidget::eNormal, k.ShownStrip()) << "the focus slot holds the normal picture";
  // A different picture does redraw.
  k.input->Mouse(WM_MOUSEMOVE, kCentre, kCentre);
  ASSERT_EQ(PushableWidget::eHover, k.knob.GetWidgetState().GetValue());
  EXPECT_EQ(1, invalidations.count);
  EXPECT_EQ(PushableWidget::eHover, k.ShownStrip());
}

TEST(ImageParamKnob, ImagesCountBelowOneDrawsFrameZeroAndStillSetsThePositions) {
  struct Case {
    int count;
    int positions;  // what the configuration makes of it
  };
  // The two limits differ: the frame count is held at 1 for both, while the positions become 1 for
  // 0 and -1, the continuous setting, for -5.
  for (const Case& c : {Case{0, 1}, Case{-5, -1}}) {
    SKnob k(2, 0.7f);
    CParamKnobGraphics& graphics = k.knob.GetKnobGraphics();
    graphics.SetImagesCount(c.count);
    EXPECT_EQ(1, graphics.GetFramesCount()) << c.count;
    EXPECT_EQ(1, graphics.GetFilmStripDrawer().GetFrameCount()) << c.count;
    EXPECT_EQ(c.positions, k.knob.GetControl().GetPositionsCount()) << c.count;
    // One frame of the 2-frame pictures: the upper half, frame 0.
    graphics.UpdateSize();
    EXPECT_EQ(0, graphics.GetFilmStripDrawer().GetFrameIndex()) << c.count;
    const uint32_t pixel = k.Pixel();
    // Rules out background first; without this check a pixel from outside the strip might be read
    // as frame 0.
    EXPECT_TRUE(IsFramePixel(pixel)) << c.count;
    EXPECT_EQ(0, FrameOfPixel(pixel)) << c.count;
  }
}

TEST(ImageParamKnob, FramesSideBySideAreCutAlongTheWidth) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 1.f);
  CGUIImageParamKnob knob(&param);
  CParamKnobGraphics& graphics = knob.GetKnobGraphics();
  graphics.SetImagesCount(4);
  graphics.SetFramesSideBySide();
  auto strip = MakeStrip(PushableWidget::eNormal, 4, 10, 16, true);
  ASSERT_TRUE(strip);
  graphics.SetNormalImage(PushableWidget::eNormal, *strip, nullptr);
  graphics.UpdateSize();
  Vexa::Core::C2DSize size;
  EXPECT_EQ(Vexa::Core::C2DSize(10, 16), graphics.GetSize(size));
  const std::vector<uint32_t> pixels = GUIWidgetsTest::DrawDirectly(graphics);
  ASSERT_EQ(160u, pixels.size());
  // A value of 1 shows frame 4 - 1 = 3; the pixel is row 8, column 5 of the 10 x 16 frame. A strip
  // cut along the height would have given a 40 x 4 size.
  EXPECT_EQ(3, FrameOfPixel(pixels[8 * 10 + 5]));
}

// ---- mouse

TEST(ImageParamKnob, DragCountsFromTheAnchorAndClampsWithoutLosingIt) {
  for (bool horizontal : {false, true}) {
    SKnob k(11);
    k.knob.SetHorizontal(horizontal);
    CInputSender& in = *k.input;
    const int x0 = kCentre, y0 = kCentre;
    // Up is a smaller window y, so d is subtracted there; a positive d raises the value on either
    // axis.
    auto moveBy = [&](int d) { in.Drag(horizontal ? x0 + d : x0, horizontal ? y0 : y0 - d); };
    in.Mouse(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
    EXPECT_TRUE(k.param.IsCaptured());
    EXPECT_EQ(PushableWidget::ePushed, k.knob.GetWidgetState().GetValue());
    // 60 pixels span the range and 11 positions lie 6 pixels apart. After 90 has been clamped to
    // 1, going back to 60 still gives 1 and 30 gives 0.5: the distance counts from the press. Had
    // the clamp moved the anchor to 90, the step back to 60 would already read 0.5.
    const struct {
      int pixels;
      float value;
    } steps[] = {{6, 0.1f}, {30, 0.5f}, {60, 1.f}, {90, 1.f}, {60, 1.f}, {30, 0.5f}, {0, 0.f}, {-20, 0.f}};
    for (const auto& step : steps) {
      moveBy(step.pixels);
      EXPECT_NEAR(step.value, k.param.GetValue(), 1e-5f) << step.pixels << (horizontal ? " right" : " up");
    }
    in.Mouse(WM_LBUTTONUP, x0, y0);
    EXPECT_EQ(1, k.param.starts);
    EXPECT_EQ(1, k.param.stops);
    EXPECT_FALSE(k.param.IsCaptured());
    EXPECT_NE(PushableWidget::ePushed, k.knob.GetWidgetState().GetValue());
  }
}

TEST(ImageParamKnob, ShiftMidDragReanchorsAndContinuesInFineSteps) {
  SKnob k(11, 0.5f);
  CInputSender& in = *k.input;
  in.Mouse(WM_LBUTTONDOWN, kCentre, 40, MK_LBUTTON);
  in.Drag(kCentre, 34);
  EXPECT_NEAR(0.6f, k.param.GetValue(), 1e-5f);
  in.Drag(kCentre, 40);
  EXPECT_NEAR(0.5f, k.param.GetValue(), 1e-5f);
  in.Hold(true, false);
  // The mouse has not moved, but this message is the first to carry Shift: the drag takes 0.5 at y
  // = 40 as its new anchor. From there 6 pixels are 6 / 600 = 0.01, a tenth of the coarse step.
  in.Drag(kCentre, 40);
  EXPECT_NEAR(0.5f, k.param.GetValue(), 1e-5f) << "no jump when Shift goes down";
  in.Drag(kCentre, 34);
  EXPECT_NEAR(0.51f, k.param.GetValue(), 1e-5f);
  // Released mid-drag, away from the anchor: coarse again from 0.51 (which
  // writes its nearest coarse position), not from the press point.
  in.Release();
  in.Drag(kCentre, 34);
  // From 0.51 with no movement: 0.51 * 10 rounds to position 5, which is 0.5. Six more pixels make
  // 0.61, written as 0.6.
  EXPECT_NEAR(0.5f, k.param.GetValue(), 1e-5f);
  in.Drag(kCentre, 28);
  EXPECT_NEAR(0.6f, k.param.GetValue(), 1e-5f);
  in.Mouse(WM_LBUTTONUP, kCentre, 28);
  EXPECT_EQ(k.param.starts, k.param.stops);
}

TEST(ImageParamKnob, PixelRangeZeroDragWritesNothing) {
  SKnob k(11, 0.3f);
  // A range of 0 gives no scale to divide by, so 30 pixels must change nothing. The press still
  // opens a capture and the release still closes it.
  k.knob.SetPixelRange(0);
  k.input->Mouse(WM_LBUTTONDOWN, kCentre, kCentre, MK_LBUTTON);
  k.input->Drag(kCentre, kCentre - 30);
  k.input->Mouse(WM_LBUTTONUP, kCentre, kCentre - 30);
  EXPECT_TRUE(k.param.writes.empty());
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(1, k.param.stops);
}

TEST(ImageParamKnob, AltClickAndRightClickResetInsideOneCaptureEach) {
  SKnob k(11, 0.8f, 0.3f);
  k.input->Hold(false, true);
  k.input->Mouse(WM_LBUTTONDOWN, kCentre, kCentre, MK_LBUTTON);
  EXPECT_NEAR(0.3f, k.param.GetValue(), 1e-6f);
  EXPECT_NE(PushableWidget::ePushed, k.knob.GetWidgetState().GetValue()) << "Alt + click is no drag";
  // After the reset the button is still down; this move would add 0.5 if the press had started a
  // drag.
  k.input->Drag(kCentre, kCentre - 30);
  k.input->Mouse(WM_LBUTTONUP, kCentre, kCentre - 30);
  k.input->Release();
  EXPECT_NEAR(0.3f, k.param.GetValue(), 1e-6f);
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(1, k.param.stops);

  k.param.SetValue(0.9f);
  k.Forget();
  k.input->Mouse(WM_RBUTTONDOWN, kCentre, kCentre, MK_RBUTTON);
  EXPECT_NEAR(0.3f, k.param.GetValue(), 1e-6f);
  EXPECT_TRUE(k.param.IsCaptured()) << "until the button comes up";
  k.input->Mouse(WM_RBUTTONUP, kCentre, kCentre);
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(1, k.param.stops);
}

// ---- wheel and keys

TEST(ImageParamKnob, WheelAndKeysStepByVisiblePositionsOrByThePixelRange) {
  struct Case {
    const char* name;
    int positions;  // -1: continuous
    float from;
    std::function<void(CInputSender&)> act;
    float to;
    bool wheel;
  };
  // With 11 positions a step is 1 / 10, with -1 it is 1 / 60 from the pixel range; Shift divides
  // either by 10. A notch is 120 wheel units, so -240 takes 0.5 to 0.3. A page is five steps: 0
  // goes to 0.5, and 0.2 down stops at 0.
  const Case cases[] = {
      {"one notch", 11, 0.f, [](CInputSender& in) { in.Wheel(120); }, 0.1f, true},
      {"one notch with Shift", 11, 0.f,
       [](CInputSender& in) {
         in.Hold(true, false);
         in.Wheel(120);
       },
       0.01f, true},
      {"two notches down", 11, 0.5f, [](CInputSender& in) { in.Wheel(-240); }, 0.3f, true},
      {"continuous notch", -1, 0.f, [](CInputSender& in) { in.Wheel(120); }, 1.f / 60.f, true},
      {"continuous notch with Shift", -1, 0.f,
       [](CInputSender& in) {
         in.Hold(true, false);
         in.Wheel(120);
       },
       1.f / 600.f, true},
      {"page up", 11, 0.f,
       [](CInputSender& in) {
         in.KeyDown(VK_PRIOR);
         in.KeyUp(VK_PRIOR);
       },
       0.5f, false},
      {"page down", 11, 0.2f,
       [](CInputSender& in) {
         in.KeyDown(VK_NEXT);
         in.KeyUp(VK_NEXT);
       },
       0.f, false},
      {"up repeated 3", 11, 0.f,
       [](CInputSender& in) {
         in.KeyDown(VK_UP, 3);
         in.KeyUp(VK_UP);
       },
       0.3f, false},
      {"left", 11, 0.5f,
       [](CInputSender& in) {
         in.KeyDown(VK_LEFT);
         in.KeyUp(VK_LEFT);
       },
       0.4f, false},
      {"continuous right with Shift", -1, 0.f,
       [](CInputSender& in) {
         in.Hold(true, false);
         in.KeyDown(VK_RIGHT);
         in.KeyUp(VK_RIGHT);
       },
       1.f / 600.f, false},
      {"minus", 11, 0.5f, [](CInputSender& in) { in.Char('-'); }, 0.4f, false},
  };
  SKnob k(11);
  k.Focus();
  for (const Case& c : cases) {
    // A key case can leave fine mode on; uncleared, "minus" after "continuous right with Shift"
    // could step by 0.01 instead of 0.1.
    k.knob.GetControl().SetFineMode(false);
    k.knob.GetControl().SetPositionsCount(c.positions);
    k.param.SetValue(c.from);
    k.Forget();
    c.act(*k.input);
    k.input->Release();
    EXPECT_NEAR(c.to, k.param.GetValue(), 1e-5f) << c.name;
    EXPECT_EQ(1, k.param.starts) << c.name;
    EXPECT_EQ(1, k.param.stops) << c.name;
    // The wheel turns fine mode off after its step; keys keep the last Shift state.
    if (c.wheel) {
      EXPECT_FALSE(k.knob.GetControl().IsFineMode()) << c.name;
    }
  }
}

TEST(ImageParamKnob, ReversedPlusLowersThePositionWhileUpRaisesIt) {
  SKnob k(11, 0.5f);
  k.knob.GetControl().SetReverse(true);
  k.Focus();
  ASSERT_NEAR(0.5f, k.Normalized(), 1e-5f);
  k.input->Char('+');
  // With reverse on the position is 1 - value. "+" acts on the value, 0.5 to 0.6, so the position
  // falls to 0.4; the arrow acts on the position, and two presses bring it to 0.6 and the value to
  // 0.4.
  EXPECT_NEAR(0.4f, k.Normalized(), 1e-5f);
  EXPECT_NEAR(0.6f, k.param.GetValue(), 1e-5f) << "the value goes up";
  k.input->KeyDown(VK_UP);
  k.input->KeyUp(VK_UP);
  EXPECT_NEAR(0.5f, k.Normalized(), 1e-5f);
  k.input->KeyDown(VK_UP);
  k.input->KeyUp(VK_UP);
  EXPECT_NEAR(0.6f, k.Normalized(), 1e-5f);
  EXPECT_NEAR(0.4f, k.param.GetValue(), 1e-5f);
}

TEST(ImageParamKnob, DResetsWithoutCapture) {
  for (char c : {'D', 'd'}) {
    SKnob k(11, 0.9f, 0.2f);
    k.Focus();
    k.input->Char(c);
    EXPECT_NEAR(0.2f, k.param.GetValue(), 1e-6f) << c;
    // Unlike "+" and "-", the reset is written without opening a capture, so both counts stay 0.
    EXPECT_EQ(0, k.param.starts) << c;
    EXPECT_EQ(0, k.param.stops) << c;
  }
}

TEST(ImageParamKnob, EveryPlusOrMinusIsOneBalancedCapture) {
  SKnob k(11, 0.f);
  k.Focus();
  for (int i = 1; i <= 3; ++i) {
    k.input->Char('+');
    EXPECT_FALSE(k.param.IsCaptured()) << "no key-up carries the character";
    EXPECT_EQ(i, k.param.starts);
    EXPECT_EQ(i, k.param.stops);
  }
  EXPECT_NEAR(0.3f, k.param.GetValue(), 1e-5f);
  // A repeat count of 2 is one message: it lowers by two steps, 0.3 to 0.1, inside one capture, so
  // the counts go from 3 to 4.
  k.input->Char('-', 2);
  EXPECT_NEAR(0.1f, k.param.GetValue(), 1e-5f);
  EXPECT_EQ(4, k.param.starts);
  EXPECT_EQ(4, k.param.stops);
}

TEST(ImageParamKnob, HeldArrowIsOneCaptureUntilItsRelease) {
  SKnob k(11, 0.f);
  k.Focus();
  k.input->KeyDown(VK_UP);
  k.input->KeyDown(VK_UP, 2);
  // "+" typed while the arrow is held writes inside the arrow's capture.
  k.input->Char('+');
  // "+" ends a capture that it opened itself; here the arrow opened it, so it must outlast the
  // character. The steps add up as 1 + 2 + 1 = 4, which is 0.4.
  EXPECT_TRUE(k.param.IsCaptured());
  EXPECT_NEAR(0.4f, k.param.GetValue(), 1e-5f);
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(0, k.param.stops);
  k.input->KeyUp(VK_UP);
  EXPECT_EQ(1, k.param.stops);
  EXPECT_FALSE(k.param.IsCaptured());
}

TEST(ImageParamKnob, KeyTableClaimsItsKeysOnly) {
  SKnob k(11, 0.f);
  struct Case {
    UINT message;
    WPARAM key;
    bool wanted;
  };
  // "E" and "e" open the fine-edit dialog.
  const Case cases[] = {
      {WM_CHAR, '+', true},         {WM_CHAR, '-', true},         {WM_CHAR, 'D', true},
      {WM_CHAR, 'd', true},         {WM_CHAR, 'x', false},        {WM_CHAR, 'E', true},
      {WM_CHAR, 'e', true},         {WM_KEYDOWN, VK_SHIFT, true}, {WM_KEYDOWN, VK_UP, true},
      {WM_KEYDOWN, VK_DOWN, true},  {WM_KEYDOWN, VK_LEFT, true},  {WM_KEYDOWN, VK_RIGHT, true},
      {WM_KEYDOWN, VK_PRIOR, true}, {WM_KEYDOWN, VK_NEXT, true},  {WM_KEYDOWN, VK_RETURN, false},
      {WM_KEYDOWN, 'D', false},     {WM_KEYUP, VK_UP, true},      {WM_KEYUP, VK_ESCAPE, false}};
  for (const Case& c : cases) {
    // The events are built here and put to WantsKey directly; none is dispatched, so no value
    // changes and no dialog opens. Letters count as characters: 'D' is claimed as WM_CHAR and
    // refused as WM_KEYDOWN.
    Vexa::GUI::CWin32NativeEvent native(k.frame->Handle(), c.message, c.key, 1);
    const Vexa::GUI::CWin32KeyEvent event(native);
    EXPECT_EQ(c.wanted, k.knob.GetKeyboardControl().WantsKey(event)) << c.message << " " << c.key;
    // The adapter asks the focused widget the same.
    k.knob.SetFocus(true);
    EXPECT_EQ(c.wanted, k.frame->Adapter().GetKeyboardTarget().WantsKey(event)) << c.message << " " << c.key;
  }
}

// ---- gestures of the two controls

TEST(ImageParamKnob, MouseReleaseLeavesAKeyboardGestureRunning) {
  SKnob k(11, 0.f);
  k.Focus();
  k.input->KeyDown(VK_UP);
  ASSERT_TRUE(k.param.IsCaptured());
  // Both the click and the right press find the capture open and leave it so; the arrow's release
  // ends it, and one start and one stop cover everything.
  k.input->Click(kCentre, kCentre);
  EXPECT_TRUE(k.param.IsCaptured()) << "the click did not start the capture, so it does not stop it";
  k.input->Mouse(WM_RBUTTONDOWN, kCentre, kCentre, MK_RBUTTON);
  k.input->Mouse(WM_RBUTTONUP, kCentre, kCentre);
  EXPECT_TRUE(k.param.IsCaptured());
  k.input->KeyUp(VK_UP);
  EXPECT_FALSE(k.param.IsCaptured());
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(1, k.param.stops);
}

TEST(ImageParamKnob, KeyReleaseLeavesADragRunning) {
  SKnob k(11, 0.f);
  k.input->Mouse(WM_LBUTTONDOWN, kCentre, kCentre, MK_LBUTTON);
  k.input->Drag(kCentre, kCentre - 12);
  // Both keys go down and up inside the drag. If a key release closed a capture it hadn't opened,
  // the following move would write outside the gesture.
  k.input->KeyDown(VK_SHIFT);
  k.input->KeyUp(VK_SHIFT);
  k.input->KeyDown(VK_UP);
  k.input->KeyUp(VK_UP);
  EXPECT_TRUE(k.param.IsCaptured()) << "the keys did not start the capture";
  k.input->Drag(kCentre, kCentre - 30);
  k.input->Mouse(WM_LBUTTONUP, kCentre, kCentre - 30);
  EXPECT_FALSE(k.param.IsCaptured());
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(1, k.param.stops);
}

TEST(ImageParamKnob, DoubleClickIsPassedOnAndItsReleaseStopsNothing) {
  // The double click opens the fine-edit dialog, which activates itself.
  VexaTest::CInputLock lock;
  // Built after the lock and so destroyed before it: the lock covers the knob, its window and the
  // dialog.
  SKnob k(11, 0.f);
  k.input->Click(kCentre, kCentre);
  k.input->Mouse(WM_LBUTTONDBLCLK, kCentre, kCentre, MK_LBUTTON);
  k.input->Mouse(WM_LBUTTONUP, kCentre, kCentre);
  // The click's capture ended; the dialog's gesture runs on past the release.
  EXPECT_TRUE(k.knob.GetControl().IsCaptured());
  EXPECT_TRUE(k.param.IsCaptured());
  EXPECT_TRUE(k.param.writes.empty());
  // Guards the call below; destroying the dialog ends its gesture and with it the capture, which
  // the mouse release left alone.
  ASSERT_NE(nullptr, k.knob.GetMouseControl().GetDialog());
  k.knob.GetMouseControl().GetDialog()->Destroy();
  EXPECT_FALSE(k.param.IsCaptured());
  EXPECT_EQ(k.param.starts, k.param.stops);
}

TEST(ImageParamKnob, DestroyedMidGestureStopsItsCaptures) {
  struct Case {
    const char* name;
    std::function<void(CInputSender&)> begin;
  };
  const Case cases[] = {
      {"drag", [](CInputSender& in) { in.Mouse(WM_LBUTTONDOWN, kCentre, kCentre, MK_LBUTTON); }},
      {"right press", [](CInputSender& in) { in.Mouse(WM_RBUTTONDOWN, kCentre, kCentre, MK_RBUTTON); }},
      {"held arrow",
       [](CInputSender& in) {
         in.Click(kCentre, kCentre);
         in.KeyDown(VK_DOWN);
       }},
  };
  for (const Case& c : cases) {
    // Declared outside the inner block to outlive the knob, so that its counts can be read after
    // the gesture was cut short.
    CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
    {
      CGUIImageParamKnob knob(&param);
      FillKnobStrips(knob.GetKnobGraphics(), 2, kSide, kSide);
      CFramedWidget frame(knob, "knob");
      CInputSender input(frame.Handle());
      // Starts a gesture and never ends it. Leaving the block destroys the sender, the frame and
      // the knob in that order, so the stop has to come from their teardown.
      c.begin(input);
      ASSERT_TRUE(param.IsCaptured()) << c.name;
      // The host window goes first, as a skin window closes.
    }
    EXPECT_FALSE(param.IsCaptured()) << c.name;
    EXPECT_EQ(param.starts, param.stops) << c.name;
  }
}

TEST(ImageParamKnob, SingleVisiblePositionStepsByNothing) {
  SKnob k(1, 0.f);
  // One position leaves no interval: 1 / (1 - 1) has no value, so the step size is 0 instead.
  ASSERT_EQ(1.f, k.knob.GetControl().GetVisiblePositionsCount());
  EXPECT_EQ(0.f, k.knob.GetKeyboardControl().GetStepSize());
  k.Focus();
  k.input->Wheel(120);
  k.input->Wheel(60);  // less than a notch: 0 steps
  k.input->KeyDown(VK_UP);
  k.input->KeyUp(VK_UP);
  k.input->Char('+');
  for (float w : k.param.writes) EXPECT_EQ(0.f, w);
  // Two wheel turns, one arrow press and one "+" make four writes of 0; the half notch writes too.
  EXPECT_EQ(4u, k.param.writes.size()) << "each step writes the value it is at";
  EXPECT_EQ(k.param.starts, k.param.stops);
}

}  // namespace
