/*
 * Drives a two-axis joystick widget, with a third value on the wheel, through mouse, wheel and key
 * messages and checks the thumb's position, the drawn pixels and the recorded parameter writes. A
 * value becomes a place through the travel, the size less both margins: the hot spot sits at
 * margin + trunc(value * travel + 0.5), and y runs upwards. The same travel is the drag scale,
 * which is why tests that change a margin or the size look at the pixel range too. SJoystick
 * builds the widget, its frame and the input sender, and clears the records before a test starts.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamJoystick.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::CRecordingParam;
using GUIWidgetsTest::FrameColor;
using GUIWidgetsTest::MakeStrip;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 100;
constexpr int kThumb = 10;
constexpr uint32_t kWhite = 0xFFFFFFu;

// The solid thumb picture of state s (the knob tests' colours, one frame).
uint32_t ThumbColor(int state) { return FrameColor(state, 0); }

void FillThumbs(CImageJoystickGraphics& graphics, int side = kThumb) {
  for (int s = 0; s < 5; ++s) {
    auto picture = MakeStrip(s, 1, side, side);
    if (picture) graphics.GetImages().SetNormalImage(s, *picture, nullptr);
  }
}

// A 120 x 100 joystick with margins of 10 on recording parameters 0..1
// (X and Y at 0.5), 10 x 10 thumbs of the state colours, in a shown frame.
struct SJoystick {
  explicit SJoystick(float x0 = 0.5f, float y0 = 0.5f)
      : x(kParamTypeFloat, 0.f, 1.f, x0),
        y(kParamTypeFloat, 0.f, 1.f, y0),
        z(kParamTypeFloat, 0.f, 1.f, 0.5f),
        stick(new CGUIImageParamJoystick(&x, &y, &z)) {
    // Pictures, size and margins come before the frame; Forget comes last, so that nothing
    // recorded during the set-up counts in a test.
    FillThumbs(graphics());
    stick->SetSize(C2DSize(kWidth, kHeight));
    graphics().SetHMargin(10);
    graphics().SetVMargin(10);
    frame.reset(new CFramedWidget(*stick, "joystick"));
    input.reset(new CInputSender(frame->Handle()));
    Forget();
  }
  // The sender goes before the window it sends to, the window before the widget it hosts, and the
  // parameters last, since the widget was given their addresses. Keep this order, and x, y and z
  // ahead of stick, if the members change.
  ~SJoystick() {
    input.reset();
    frame.reset();
    stick.reset();
  }
  CImageJoystickGraphics& graphics() { return stick->GetJoystickGraphics(); }
  // The position is the thumb's top-left corner, so the hot spot's offset inside the picture is
  // added: 55 + 5 = 60 at x = 0.5.
  C2DPoint HotSpot() {
    const C2DPoint p = graphics().GetThumbPosition(), h = graphics().GetThumbHotSpot();
    return C2DPoint(p.x + h.x, p.y + h.y);
  }
  uint32_t Pixel(const std::vector<uint32_t>& pixels, int px, int py) const {
    return pixels[static_cast<size_t>(py * frame->width + px)];
  }
  // Clears the records and leaves the values, so a test still starts from x0 and y0.
  void Forget() {
    for (CRecordingParam* p : {&x, &y, &z}) {
      p->starts = p->stops = 0;
      p->writes.clear();
      p->inCapture.clear();
    }
  }

  CRecordingParam x, y, z;
  std::unique_ptr<CGUIImageParamJoystick> stick;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

TEST(ImageParamJoystick, ThumbsHotSpotTravelsFromBottomLeftToTopRightInsideTheMargins) {
  struct Case {
    float x, y;
    int hx, hy;
  };
  // With a travel of 100 x 80, x = 0.25 gives trunc(25.5) + 10 = 35, and y = 0.75 leaves a quarter
  // of 80 above it, 20 + 10 = 30.
  const Case cases[] = {{0.f, 0.f, 10, kHeight - 10},
                        {1.f, 1.f, kWidth - 10, 10},
                        {0.5f, 0.5f, 60, 50},
                        {0.25f, 0.75f, 35, 30},
                        {1.f, 0.f, kWidth - 10, kHeight - 10}};
  SJoystick j;
  ASSERT_TRUE(j.frame->created);
  for (const Case& c : cases) {
    j.x.SetValue(c.x);
    j.y.SetValue(c.y);
    const C2DPoint hot = j.HotSpot();
    EXPECT_EQ(c.hx, hot.x) << c.x << "," << c.y;
    EXPECT_EQ(c.hy, hot.y) << c.x << "," << c.y;
    // The thumb is the 10 x 10 square around the hot spot, nothing else drawn.
    const std::vector<uint32_t> pixels = j.frame->Capture();
    const int left = c.hx - kThumb / 2, top = c.hy - kThumb / 2;
    EXPECT_EQ(ThumbColor(PushableWidget::eNormal), j.Pixel(pixels, left, top)) << c.x << "," << c.y;
    EXPECT_EQ(ThumbColor(PushableWidget::eNormal), j.Pixel(pixels, left + kThumb - 1, top + kThumb - 1));
    EXPECT_EQ(kWhite, j.Pixel(pixels, left - 1, top));
    EXPECT_EQ(kWhite, j.Pixel(pixels, left, top - 1));
    // The corner probes show where the square lies, the count shows that nothing else is painted.
    // It is exactly 100 even at the ends of the travel, because a margin of 10 exceeds the thumb's
    // half side of 5 and no part is cut off.
    int painted = 0;
    for (uint32_t p : pixels) painted += p != kWhite;
    EXPECT_EQ(kThumb * kThumb, painted) << c.x << "," << c.y;
  }
}

TEST(ImageParamJoystick, WithoutMarginsTheHotSpotReachesOnePixelPastTheLastColumn) {
  SJoystick j(1.f, 1.f);
  j.graphics().SetHMargin(0);
  j.graphics().SetVMargin(0);
  // x = 1 lands on 120 while the last column is 119, so half of the thumb hangs outside the
  // widget.
  EXPECT_EQ(kWidth, j.HotSpot().x) << "the travel is W, the drag scale";
  EXPECT_EQ(0, j.HotSpot().y);
  EXPECT_EQ(static_cast<float>(kWidth), j.stick->GetMouseControl().GetXPixelRange());
}

TEST(ImageParamJoystick, DraggingTheThumbMovesItWithTheMouse) {
  SJoystick j;
  ASSERT_EQ(C2DPoint(60, 50), j.HotSpot());
  EXPECT_EQ(100.f, j.stick->GetMouseControl().GetXPixelRange());
  EXPECT_EQ(80.f, j.stick->GetKeyboardControl().GetYPixelRange());
  EXPECT_EQ(40.f, j.stick->GetMouseControl().GetZPixelRange());
  j.input->Mouse(WM_LBUTTONDOWN, 60, 50, MK_LBUTTON);
  j.input->Drag(70, 50);
  EXPECT_NEAR(0.6f, j.x.GetValue(), 1e-5f) << "10 of 100 pixels";
  j.input->Drag(70, 42);
  EXPECT_NEAR(0.6f, j.y.GetValue(), 1e-5f) << "8 of 80 pixels up";
  EXPECT_EQ(C2DPoint(70, 42), j.HotSpot());
  // The thumb is drawn where the mouse is; the pushed picture never shows.
  const std::vector<uint32_t> pixels = j.frame->Capture();
  EXPECT_NE(ThumbColor(PushableWidget::ePushed), j.Pixel(pixels, 70, 42));
  EXPECT_NE(kWhite, j.Pixel(pixels, 70, 42));
  EXPECT_EQ(kWhite, j.Pixel(pixels, 60, 50));
  j.input->Mouse(WM_LBUTTONUP, 70, 42);
  EXPECT_EQ(1, j.x.starts);
  EXPECT_EQ(1, j.x.stops);
  EXPECT_TRUE(j.x.AllWritesCaptured() && j.y.AllWritesCaptured());
}

TEST(ImageParamJoystick, APressOutsideTheThumbStartsNoDrag) {
  SJoystick j;
  j.input->Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  j.input->Drag(40, 10);
  j.input->Mouse(WM_LBUTTONUP, 40, 10);
  EXPECT_TRUE(j.x.writes.empty());
  EXPECT_TRUE(j.y.writes.empty());
  EXPECT_EQ(0, j.x.starts + j.y.starts);
  EXPECT_FALSE(j.stick->HitTest(C2DPoint(20, 20)));
  // The 10 x 10 thumb starts at 60 - 5 = 55 and 50 - 5 = 45; x = 54 is the first column outside.
  EXPECT_TRUE(j.stick->HitTest(C2DPoint(55, 45)));
  EXPECT_FALSE(j.stick->HitTest(C2DPoint(54, 45)));
}

TEST(ImageParamJoystick, ChangingTheHMarginMovesTheThumbAndTheDragScaleAtOnce) {
  SJoystick j(0.25f);
  ASSERT_EQ(35, j.HotSpot().x);
  Vexa::Core::IEventProvider& changed = j.graphics().GetMarginsChangedEvent();
  int notified = 0;
  struct SCounter : Vexa::Core::ICommand {
    explicit SCounter(int& n) : count(n) {}
    void Execute() override { ++count; }
    int& count;
  } counter(notified);
  changed.AppendListener(&counter);
  j.graphics().SetHMargin(30);
  j.graphics().SetHMargin(30);
  changed.RemoveListener(&counter);
  EXPECT_EQ(1, notified) << "only a change notifies";
  EXPECT_EQ(45, j.HotSpot().x) << "trunc(0.25 * 60 + 0.5) + 30";
  EXPECT_EQ(60.f, j.stick->GetMouseControl().GetXPixelRange());
  EXPECT_EQ(60.f, j.stick->GetKeyboardControl().GetXPixelRange());
  const std::vector<uint32_t> pixels = j.frame->Capture();
  EXPECT_EQ(ThumbColor(PushableWidget::eNormal), j.Pixel(pixels, 40, 45));
  EXPECT_EQ(kWhite, j.Pixel(pixels, 39, 45));
  // The press is at the new hot spot; at the old one, 35, it would miss the thumb, which now
  // starts at 40.
  j.input->Mouse(WM_LBUTTONDOWN, 45, 50, MK_LBUTTON);
  j.input->Drag(57, 50);
  j.input->Mouse(WM_LBUTTONUP, 57, 50);
  EXPECT_NEAR(0.45f, j.x.GetValue(), 1e-5f) << "12 of 60 pixels";
  EXPECT_EQ(57, j.HotSpot().x);
  // A resize follows too.
  j.stick->SetSize(C2DSize(200, kHeight));
  EXPECT_EQ(140.f, j.stick->GetMouseControl().GetXPixelRange());
}

TEST(ImageParamJoystick, MarginsPastHalfTheSizeLeaveThatAxisUndraggable) {
  SJoystick j;
  j.graphics().SetHMargin(70);  // travel 120 - 140 < 0
  // The travel of -20 counts as 0. A negative scale would turn the drag round and lower x when the
  // mouse goes right.
  EXPECT_EQ(0.f, j.stick->GetMouseControl().GetXPixelRange());
  EXPECT_EQ(0.f, j.stick->GetKeyboardControl().GetXPixelRange());
  // Read after the margin change, so that the press hits the thumb and the absent x writes come
  // from the zero range rather than from a miss; the y value proves that the drag ran.
  const C2DPoint hot = j.HotSpot();
  j.input->Mouse(WM_LBUTTONDOWN, hot.x, hot.y, MK_LBUTTON);
  j.input->Drag(hot.x + 10, hot.y - 8);
  j.input->Mouse(WM_LBUTTONUP, hot.x + 10, hot.y - 8);
  EXPECT_TRUE(j.x.writes.empty()) << "no reversed drag";
  EXPECT_NEAR(0.6f, j.y.GetValue(), 1e-5f);
  j.graphics().SetVMargin(60);
  EXPECT_EQ(0.f, j.stick->GetMouseControl().GetYPixelRange());
}

TEST(ImageParamJoystick, AMoveInvalidatesTheOldThumbThenTheNewOne) {
  SJoystick j;
  struct SRecorder : Vexa::Core::TIArgCommand<const C2DRectangle&> {
    void Execute(const C2DRectangle& r) override { rectangles.push_back(r); }
    std::vector<C2DRectangle> rectangles;
  } recorder;
  j.graphics().GetInvalidateEvent().AppendListener(&recorder);
  j.x.SetValue(0.6f);
  j.graphics().GetInvalidateEvent().RemoveListener(&recorder);
  ASSERT_EQ(2u, recorder.rectangles.size());
  EXPECT_EQ(C2DRectangle(55, 45, kThumb, kThumb), recorder.rectangles[0]);
  EXPECT_EQ(C2DRectangle(65, 45, kThumb, kThumb), recorder.rectangles[1]);
}

TEST(ImageParamJoystick, AMoveAfterAMarginChangeInvalidatesWhereTheThumbWasDrawn) {
  SJoystick j(0.25f);
  ASSERT_EQ(30, j.graphics().GetThumbPosition().x);
  j.graphics().SetHMargin(30);  // the thumb now at 40: trunc(0.25 * 60 + 0.5) + 30 - 5
  struct SRecorder : Vexa::Core::TIArgCommand<const C2DRectangle&> {
    void Execute(const C2DRectangle& r) override { rectangles.push_back(r); }
    std::vector<C2DRectangle> rectangles;
  } recorder;
  // The listener is attached after the margin change, so the two rectangles come from the y move.
  // The first has to start at 40, where the margin put the thumb, and not at 30, where it was
  // before.
  j.graphics().GetInvalidateEvent().AppendListener(&recorder);
  j.y.SetValue(0.75f);
  j.graphics().GetInvalidateEvent().RemoveListener(&recorder);
  ASSERT_EQ(2u, recorder.rectangles.size());
  EXPECT_EQ(C2DRectangle(40, 45, kThumb, kThumb), recorder.rectangles[0]);
  EXPECT_EQ(C2DRectangle(40, 25, kThumb, kThumb), recorder.rectangles[1]);
}

TEST(ImageParamJoystick, DrawingIsClippedToTheRegionsBoxAndFollowsTheState) {
  SJoystick j;
  Vexa::Graphics::CDIBBitmap bitmap(32, C2DSize(kWidth, kHeight));
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  ASSERT_NE(nullptr, bits);
  for (int i = 0; i < kWidth * kHeight; ++i) bits[i] = 0xFFFFFFFFu;
  // The left half of the thumb (55..64 x 45..54) only.
  Vexa::Graphics::CSimple2DRegion region(C2DRectangle(0, 0, 60, kHeight));
  if (Vexa::Graphics::IDrawSurface* surface = bitmap.CreateDrawSurface(nullptr)) {
    j.graphics().Draw(*surface, &region);
    delete surface;
  }
  // GDI may batch its calls; the flush completes them before the bits are read directly.
  GdiFlush();
  // The DIB's rows run bottom-up, hence the flipped row: y = 45 is row 54 in memory. The mask
  // drops the fourth byte, which drawing may leave at a different value.
  auto at = [&](int px, int py) { return bits[(kHeight - 1 - py) * kWidth + px] & 0xFFFFFFu; };
  EXPECT_EQ(ThumbColor(PushableWidget::eNormal), at(55, 45));
  EXPECT_EQ(ThumbColor(PushableWidget::eNormal), at(59, 54));
  EXPECT_EQ(kWhite, at(60, 45));
  EXPECT_EQ(kWhite, at(64, 54));

  // Over the thumb: the hover picture; disabled: the disabled one.
  j.input->Mouse(WM_MOUSEMOVE, 60, 50);
  j.input->Mouse(WM_MOUSEMOVE, 61, 50);
  EXPECT_EQ(PushableWidget::eHover, j.stick->GetWidgetState().GetValue());
  std::vector<uint32_t> pixels = j.frame->Capture();
  EXPECT_EQ(ThumbColor(PushableWidget::eHover), j.Pixel(pixels, 56, 46));
  j.stick->Enable(false);
  pixels = j.frame->Capture();
  EXPECT_EQ(ThumbColor(PushableWidget::eDisabled), j.Pixel(pixels, 56, 46));
}

TEST(ImageParamJoystick, WithoutANormalPictureTheThumbIsAPointAndNothingIsDrawn) {
  CRecordingParam x(kParamTypeFloat, 0.f, 1.f, 0.5f), y(kParamTypeFloat, 0.f, 1.f, 0.5f),
      z(kParamTypeFloat, 0.f, 1.f);
  CGUIImageParamJoystick stick(&x, &y, &z);
  auto picture = MakeStrip(PushableWidget::eFocus, 1, kThumb, kThumb);
  ASSERT_TRUE(picture);
  // The focus slot is filled and the focus is set, so a picture for the current state exists; the
  // thumb's size still comes from the normal slot and stays 0 x 0, which puts the position on the
  // hot spot.
  stick.GetJoystickGraphics().GetImages().SetNormalImage(PushableWidget::eFocus, *picture, nullptr);
  stick.SetSize(C2DSize(kWidth, kHeight));
  stick.SetFocus(true);
  EXPECT_EQ(C2DSize(0, 0), stick.GetJoystickGraphics().GetThumbSize());
  EXPECT_EQ(C2DPoint(60, 50), stick.GetJoystickGraphics().GetThumbPosition());
  for (uint32_t p : GUIWidgetsTest::DrawDirectly(stick.GetJoystickGraphics())) ASSERT_EQ(kWhite, p);
}

TEST(ImageParamJoystick, WheelAndKeysWorkAsOnTheScratchPad) {
  SJoystick j;
  j.input->Click(60, 50);
  ASSERT_TRUE(j.stick->HasFocus());
  // The focusing click is a press on the thumb and starts a capture, so its records are dropped
  // first.
  j.Forget();
  j.input->Wheel(120, 60, 50);
  EXPECT_NEAR(0.5f + 1.f / 40.f, j.z.GetValue(), 1e-5f);
  j.input->KeyDown(VK_RIGHT, 5);
  j.input->KeyUp(VK_RIGHT);
  EXPECT_NEAR(0.55f, j.x.GetValue(), 1e-5f) << "five of the travel's 100 steps";
  j.input->Char('d');
  // "d" goes to the default, here 0, not to the 0.5 the parameter was built with.
  EXPECT_EQ(0.f, j.x.GetValue());
  for (CRecordingParam* p : {&j.x, &j.y, &j.z}) EXPECT_EQ(p->starts, p->stops);
}

}  // namespace
