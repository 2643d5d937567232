/*
 * Checks two mouse areas on parameters: a pad that writes the pointed position to X and Y on each
 * move, and a selector that also lets the user drag a band and zooms onto it at the release. Each
 * fixture builds the recording parameters, the widget, its window and the input sender in that
 * order, then clears recorded writes so that a test sees its own. The selector's zooms and offsets
 * must change inside one capture per gesture, while X and Y are written without any.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"
#include "DataModel/GUIWidgets/CGUIXYZoomSelector.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::CRecordingParam;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kRed = 0xFF0000u;

// ---- XY pad

// An XY pad of the given size on two recording parameters 0..1 at 0.3,
// in a shown frame. The first move over a widget is its enter, not a
// move: the tests enter it first.
struct SXYPad {
  explicit SXYPad(int w = 101, int h = 51)
      : x(kParamTypeFloat, 0.f, 1.f, 0.3f),
        y(kParamTypeFloat, 0.f, 1.f, 0.3f),
        pad(new CGUIParamMouseCoordinates(&x, &y)) {
    pad->SetSize(C2DSize(w, h));
    frame.reset(new CFramedWidget(*pad, "xy pad"));
    frame->ActivateForFocus();
    input.reset(new CInputSender(frame->Handle()));
    // This entering move may itself write to the parameters, so both are put back to 0.3 and their
    // write lists emptied afterwards.
    input->Mouse(WM_MOUSEMOVE, 0, 0);
    x.SetValue(0.3f);
    y.SetValue(0.3f);
    x.writes.clear();
    y.writes.clear();
  }
  // Released in the reverse order of building: the sender uses the window's handle and the frame
  // holds the pad. The parameters, as plain members, go last.
  ~SXYPad() {
    input.reset();
    frame.reset();
    pad.reset();
  }
  CRecordingParam x, y;
  std::unique_ptr<CGUIParamMouseCoordinates> pad;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

// The last pixel stands for 1, so a position is divided by the size less one, and Y counts up from
// the bottom row. In the 101 x 51 pad, pixel (25, 40) gives 25 / 100 = 0.25 and (50 - 40) / 50 =
// 0.2.
TEST(XYPad, EveryMoveWritesThePointedPixelLeftAndBottomZeroOutsideAnyCapture) {
  SXYPad s;
  ASSERT_TRUE(s.frame->created);
  const struct {
    int px, py;
    float x, y;
  } cases[] = {{0, 50, 0.f, 0.f},
               {50, 25, 0.5f, 0.5f},
               {100, 0, 1.f, 1.f},
               {25, 40, 0.25f, 0.2f},
               {100, 50, 1.f, 0.f}};
  for (const auto& c : cases) {
    s.input->Mouse(WM_MOUSEMOVE, c.px, c.py);
    EXPECT_NEAR(c.x, s.x.GetValue(), 1e-6f) << c.px << "," << c.py;
    EXPECT_NEAR(c.y, s.y.GetValue(), 1e-6f) << c.px << "," << c.py;
  }
  EXPECT_EQ(0, s.x.starts + s.y.starts);
  // The fixture does not clear this list, so it also covers the writes made while setting up; none
  // of them may have been captured.
  EXPECT_EQ(std::vector<bool>(s.x.inCapture.size(), false), s.x.inCapture);
}

TEST(XYPad, AMoveOutsideTheWidgetWhileItHoldsTheMouseWritesNothing) {
  SXYPad s;
  s.input->Mouse(WM_MOUSEMOVE, 50, 25);
  // With the button down the widget holds the mouse, so it goes on receiving moves from outside
  // its area.
  s.input->Mouse(WM_LBUTTONDOWN, 50, 25, MK_LBUTTON);
  s.x.writes.clear();
  s.y.writes.clear();
  // The first four points miss the 101 x 51 area by a single pixel, one on each side; the last is
  // far away.
  for (const POINT& p : {POINT{101, 25}, POINT{50, 51}, POINT{-1, 10}, POINT{10, -1}, POINT{300, 200}})
    s.input->Mouse(WM_MOUSEMOVE, p.x, p.y);
  EXPECT_TRUE(s.x.writes.empty());
  EXPECT_TRUE(s.y.writes.empty());
  EXPECT_NEAR(0.5f, s.x.GetValue(), 1e-6f);
  s.input->Mouse(WM_LBUTTONUP, 50, 25);
}

TEST(XYPad, AnAxisOfOnePixelIsNeverWritten) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  // A single pixel leaves a span of 1 - 1 = 0 to divide by, so that axis must keep its value. Both
  // directions are tried, and the other axis must still be written.
  for (bool narrow : {true, false}) {
    SXYPad s(narrow ? 1 : 101, narrow ? 51 : 1);
    s.input->Mouse(WM_MOUSEMOVE, 0, 0);
    s.input->Mouse(WM_MOUSEMOVE, 0, narrow ? 50 : 0);
    CRecordingParam& still = narrow ? s.x : s.y;
    CRecordingParam& moved = narrow ? s.y : s.x;
    EXPECT_TRUE(still.writes.empty()) << narrow;
    EXPECT_FALSE(moved.writes.empty()) << narrow;
    EXPECT_EQ(0.f, moved.GetValue()) << "bottom row, left column";
  }
}

// ---- zoom selector

// A 200 x 100 zoom selector: mouse X and Y 0..1, zooms 0.1..10 at 1
// (default 1), offsets 0..1 at 0.5 (default 0.5); red band; in a frame.
struct SSelector {
  SSelector()
      : x(kParamTypeFloat, 0.f, 1.f),
        y(kParamTypeFloat, 0.f, 1.f),
        xZoom(kParamTypeFloat, 0.1f, 10.f, 1.f, 1.f),
        xOffset(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.5f),
        yZoom(kParamTypeFloat, 0.1f, 10.f, 1.f, 1.f),
        yOffset(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.5f),
        selector(new CGUIXYZoomSelector(&x, &y, &xZoom, &xOffset, &yZoom, &yOffset)) {
    selector->SetSize(C2DSize(200, 100));
    selector->GetSelectorGraphics().SetSelectionColor(Vexa::Graphics::CRGBColor(255, 0, 0));
    frame.reset(new CFramedWidget(*selector, "zoom selector"));
    frame->ActivateForFocus();
    input.reset(new CInputSender(frame->Handle()));
    Forget();
  }
  ~SSelector() {
    input.reset();
    frame.reset();
    selector.reset();
  }
  // Clears the zooms and offsets only. X and Y keep their counts from construction on, so the
  // check that they were never captured covers the whole life of the fixture.
  void Forget() {
    for (CRecordingParam* p : Four()) {
      p->starts = p->stops = 0;
      p->writes.clear();
      p->inCapture.clear();
    }
  }
  std::vector<CRecordingParam*> Four() { return {&xZoom, &yZoom, &xOffset, &yOffset}; }
  // Expects one finished capture on each zoom and offset, with no write outside it. A parameter
  // that was not written at all also passes, which a click at zoom 1 needs for its offsets.
  void ExpectOneGesture(const char* what) {
    for (CRecordingParam* p : Four()) {
      EXPECT_EQ(1, p->starts) << what;
      EXPECT_EQ(1, p->stops) << what;
      EXPECT_FALSE(p->IsCaptured()) << what;
      EXPECT_TRUE(p->AllWritesCaptured()) << what;
    }
    EXPECT_EQ(0, x.starts + y.starts) << what;
  }
  C2DRectangle Selection() { return selector->GetSelectorGraphics().GetSelection(); }

  CRecordingParam x, y, xZoom, xOffset, yZoom, yOffset;
  std::unique_ptr<CGUIXYZoomSelector> selector;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

TEST(XYZoomSelector, TakesItsParametersInArgumentOrderXZoomXOffsetYZoomYOffset) {
  SSelector s;
  // Addresses are compared because the zooms hold equal values, as do the offsets, so a swapped
  // pair would not show in the values.
  EXPECT_EQ(&s.xZoom, &s.selector->GetXZoomControl().GetParam());
  EXPECT_EQ(&s.xOffset, &s.selector->GetXOffsetControl().GetParam());
  EXPECT_EQ(&s.yZoom, &s.selector->GetYZoomControl().GetParam());
  EXPECT_EQ(&s.yOffset, &s.selector->GetYOffsetControl().GetParam());
  EXPECT_TRUE(s.selector->HitTest(Vexa::Core::C2DPoint(199, 99)));
  EXPECT_TRUE(s.selector->GetSelectorGraphics().IsTransparent());
}

TEST(XYZoomSelector, DragSelectsAFiftyByTwentyBandAndTheReleaseZoomsOntoIt) {
  SSelector s;
  ASSERT_TRUE(s.frame->created);
  s.input->Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  // The press alone already gives a band of one pixel, since the anchor pixel is part of it.
  EXPECT_EQ(C2DRectangle(10, 10, 1, 1), s.Selection());
  for (CRecordingParam* p : s.Four()) EXPECT_TRUE(p->IsCaptured());
  s.input->Drag(40, 20);
  s.input->Drag(59, 29);
  // Both end pixels count: 59 - 10 + 1 = 50 wide and 29 - 10 + 1 = 20 high.
  EXPECT_EQ(C2DRectangle(10, 10, 50, 20), s.Selection());
  EXPECT_NEAR(59.f / 199.f, s.x.GetValue(), 1e-6f) << "X and Y follow the mouse while dragging";
  // Row 29 lies 99 - 29 = 70 rows above the bottom one, of a span of 99.
  EXPECT_NEAR(70.f / 99.f, s.y.GetValue(), 1e-6f);
  // The band in the picture: a red outline of its pixels, nothing inside.
  std::vector<uint32_t> pixels = s.frame->Capture();
  auto at = [&](int px, int py) { return pixels[static_cast<size_t>(py * s.frame->width + px)]; };
  for (const POINT& p :
       {POINT{10, 10}, POINT{59, 10}, POINT{10, 29}, POINT{59, 29}, POINT{30, 10}, POINT{10, 20}})
    EXPECT_EQ(kRed, at(p.x, p.y)) << p.x << "," << p.y;
  for (const POINT& p : {POINT{30, 20}, POINT{9, 10}, POINT{60, 10}, POINT{10, 9}, POINT{10, 30}})
    EXPECT_EQ(kWhite, at(p.x, p.y)) << p.x << "," << p.y;

  s.input->Mouse(WM_LBUTTONUP, 59, 29);
  // The zoom is the widget's size over the band's: 200 / 50 = 4 and 100 / 20 = 5. The expected
  // offsets agree with the band's middle at (35, 20): (4 * 35 / 199 - 0.5) / 3 = 0.0678, and with
  // Y counted from the bottom, (5 * 79 / 99 - 0.5) / 4 = 0.8725.
  EXPECT_NEAR(4.f, s.xZoom.GetValue(), 1e-5f);
  EXPECT_NEAR(5.f, s.yZoom.GetValue(), 1e-5f);
  EXPECT_NEAR(0.0678f, s.xOffset.GetValue(), 1e-4f);
  EXPECT_NEAR(0.8725f, s.yOffset.GetValue(), 1e-4f);
  s.ExpectOneGesture("drag");
  EXPECT_EQ(0, s.Selection().width);
  EXPECT_EQ(0, s.Selection().height);
  pixels = s.frame->Capture();
  for (uint32_t p : pixels) ASSERT_EQ(kWhite, p) << "the band is gone";
}

TEST(XYZoomSelector, BandRunsFromTheAnchorToThePointWhicheverWay) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  struct Case {
    int px, py;
    C2DRectangle band;
  };
  // To the right or down, the anchor and the pointed pixel both belong to the band: 50 to 60 is 11
  // wide. To the left or up, neither does: 50 back to 30 covers pixels 31..49, which is 19. One
  // pixel back therefore gives a length of 0, and two pixels back a length of 1.
  const Case cases[] = {{60, 70, {50, 50, 11, 21}}, {30, 40, {31, 41, 19, 9}}, {49, 50, {50, 50, 0, 1}},
                        {50, 49, {50, 50, 1, 0}},   {50, 50, {50, 50, 1, 1}},  {48, 48, {49, 49, 1, 1}}};
  for (const Case& c : cases) {
    SSelector s;
    s.input->Mouse(WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
    s.input->Drag(c.px, c.py);
    EXPECT_EQ(c.band, s.Selection()) << c.px << "," << c.py;
    s.input->Mouse(WM_LBUTTONUP, c.px, c.py);
  }
}

TEST(XYZoomSelector, SelectionInvalidatesTheOldBandThenTheNewAndNothingWhenUnchanged) {
  CGUIXYZoomSelectorGraphics graphics;
  graphics.SetSize(C2DSize(200, 100));
  // Keeps each invalidated rectangle in the order of the calls, so the test can tell old from new
  // band.
  struct SRecorder : Vexa::Core::TIArgCommand<const C2DRectangle&> {
    void Execute(const C2DRectangle& r) override { rectangles.push_back(r); }
    std::vector<C2DRectangle> rectangles;
  } recorder;
  graphics.GetInvalidateEvent().AppendListener(&recorder);
  graphics.SetSelection(C2DRectangle(5, 6, 7, 8));
  graphics.SetSelection(C2DRectangle(5, 6, 7, 8));
  graphics.SetSelection(C2DRectangle(9, 6, 7, 8));
  graphics.SetSelection(C2DRectangle(9, 6, 3, 2));
  // The recorder is declared after the graphics and so is destroyed first; it must not remain in
  // the event's list.
  graphics.GetInvalidateEvent().RemoveListener(&recorder);
  // Three of the four calls change the selection, and each gives a pair, the old band and then the
  // new one. The first old band is the empty one, and the repeated second call gives no pair.
  const std::vector<C2DRectangle> expected = {{0, 0, 0, 0}, {5, 6, 7, 8}, {5, 6, 7, 8},
                                              {9, 6, 7, 8}, {9, 6, 7, 8}, {9, 6, 3, 2}};
  EXPECT_EQ(expected, recorder.rectangles);
}

TEST(XYZoomSelector, AClickWithoutMotionKeepsTheZoomsAndCentresAZoomedView) {
  // One turn of the foreground queue for every case's activation.
  VexaTest::CInputLock lock;
  {
    SSelector s;
    s.input->Click(120, 30);
    EXPECT_EQ(1.f, s.xZoom.GetValue());
    EXPECT_EQ(1.f, s.yZoom.GetValue());
    EXPECT_TRUE(s.xOffset.writes.empty()) << "a zoom of 1 keeps the offset";
    EXPECT_TRUE(s.yOffset.writes.empty());
    s.ExpectOneGesture("click at zoom 1");
  }
  {
    // The view zoomed 2 times onto its middle.
    SSelector s;
    // The view of the X axis and the zoom parameter are separate objects here, so both are set to
    // 2. The writes are then forgotten, as they were made outside a capture.
    s.selector->GetXControl().SetZoom(2.f);
    s.selector->GetXControl().SetOffset(0.5f);
    s.xZoom.SetValue(2.f);
    s.Forget();
    s.input->Click(100, 50);
    EXPECT_NEAR(2.f, s.xZoom.GetValue(), 1e-6f);
    // Centre ((100 + 101) / 2 / 199 + 0.5) / 2, offset 2 * centre - 0.5.
    const float cx = (100.5f / 199.f + 0.5f) / 2.f;
    EXPECT_NEAR(2.f * cx - 0.5f, s.xOffset.GetValue(), 1e-5f);
    // Only X was zoomed; Y is still at zoom 1, where the offset is left alone.
    EXPECT_TRUE(s.yOffset.writes.empty());
    s.ExpectOneGesture("click zoomed");
  }
}

TEST(XYZoomSelector, ABandEndBeyondTheParametersRangeIsClampedToItsLastPixel) {
  SSelector s;
  // Zoom 2 at offset 1.5: the range ends at pixel trunc((2 - 1.5) * 199 + 0.5) = 100.
  s.selector->GetXControl().SetZoom(2.f);
  s.selector->GetXControl().SetOffset(1.5f);
  s.input->Mouse(WM_LBUTTONDOWN, 60, 10, MK_LBUTTON);
  s.input->Drag(190, 29);
  // The band on screen follows the pointer: 190 - 60 + 1 = 131 pixels, although the range ends at
  // 100.
  EXPECT_EQ(131, s.Selection().width) << "the drag itself is not clamped";
  s.input->Mouse(WM_LBUTTONUP, 190, 29);
  // The new zoom multiplies the view's present zoom of 2. Pixels 60..100 are 41 wide, giving about
  // 9.76; the unclamped 131 would give about 3.05.
  EXPECT_NEAR(2.f * 200.f / 41.f, s.xZoom.GetValue(), 1e-4f) << "the band 60..100";
  EXPECT_NEAR(5.f, s.yZoom.GetValue(), 1e-5f);
  s.ExpectOneGesture("clamped");
}

TEST(XYZoomSelector, AltClickResetsTheFourAtOnceAndTheRightClickAtItsRelease) {
  SSelector s;
  // Moves all four values off their defaults, then clears the records, because these writes happen
  // outside a capture and would fail the gesture check.
  auto spoil = [&] {
    s.xZoom.SetValue(3.f);
    s.yZoom.SetValue(4.f);
    s.xOffset.SetValue(0.1f);
    s.yOffset.SetValue(0.9f);
    s.Forget();
  };
  auto expectDefaults = [&](const char* what) {
    EXPECT_EQ(1.f, s.xZoom.GetValue()) << what;
    EXPECT_EQ(1.f, s.yZoom.GetValue()) << what;
    EXPECT_EQ(0.5f, s.xOffset.GetValue()) << what;
    EXPECT_EQ(0.5f, s.yOffset.GetValue()) << what;
  };
  spoil();
  s.input->Hold(false, true);
  s.input->Mouse(WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
  expectDefaults("alt press");
  // The alt press is a complete gesture by itself: the capture has ended with the button still
  // down, so the drag and the release that follow must neither draw a band nor start another
  // capture.
  EXPECT_FALSE(s.xZoom.IsCaptured());
  s.input->Drag(90, 70);
  EXPECT_EQ(0, s.Selection().width) << "no band";
  s.input->Mouse(WM_LBUTTONUP, 90, 70);
  s.input->Release();
  expectDefaults("alt click");
  s.ExpectOneGesture("alt click");

  spoil();
  s.input->Mouse(WM_RBUTTONDOWN, 50, 50, MK_RBUTTON);
  EXPECT_EQ(3.f, s.xZoom.GetValue()) << "not before the release";
  // The right press only opens the capture. The values wait for the button-up, which writes the
  // defaults and closes it.
  EXPECT_TRUE(s.xZoom.IsCaptured());
  s.input->Mouse(WM_RBUTTONUP, 50, 50);
  expectDefaults("right click");
  s.ExpectOneGesture("right click");
}

TEST(XYZoomSelector, ADragOutsideTheWidgetLeavesXAndY) {
  SSelector s;
  s.input->Mouse(WM_LBUTTONDOWN, 100, 50, MK_LBUTTON);
  s.input->Drag(120, 60);
  const float x = s.x.GetValue(), y = s.y.GetValue();
  ASSERT_NEAR(120.f / 199.f, x, 1e-6f);
  // One point lies beyond the right edge and the next below the bottom edge, so leaving by either
  // side is tried. X and Y must stay at what the drag to (120, 60) wrote.
  s.input->Drag(250, 60);
  s.input->Drag(120, 130);
  EXPECT_EQ(x, s.x.GetValue());
  EXPECT_EQ(y, s.y.GetValue());
  s.input->Mouse(WM_LBUTTONUP, 120, 130);
  // The release still zooms, although it happens outside: columns 100..120 are 21 pixels, so 200 /
  // 21. Row 130 is cut to 99, which leaves rows 50..99, 50 pixels.
  EXPECT_NEAR(200.f / 21.f, s.xZoom.GetValue(), 1e-4f) << "the band 100..120";
  EXPECT_NEAR(2.f, s.yZoom.GetValue(), 1e-5f) << "the end clamped to row 99: 100 / 50";
}

}  // namespace
