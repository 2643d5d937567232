/*
 * Checks how a scrolling pane keeps three things in step: its content's size, the range and
 * position of its scroll bars, and the place of the content window. Tests send scroll, wheel and
 * key messages to the pane, then read the bars from Windows and the content's offset from window
 * rectangles, so the pane's own bookkeeping is not taken on trust. A shared fixture builds frame,
 * pane and content and sizes the client area to 100 x 100, the page size behind the expected
 * numbers. It also records keys and wheel messages that reach the frame, which shows what the pane
 * passes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GUI/Widgets/CScrollablePane.h"
#include "gui/Support/ControlFixtures.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CScrollablePane;
using VexaTest::CSettingsFrame;
using VexaTest::CTestContent;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;

namespace {

// The structure is zeroed first, so a bar Windows knows nothing about reads as range, page and
// position 0.
SCROLLINFO BarInfo(HWND window, int bar) {
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  return info;
}

// The content's top-left in the pane's client coordinates.
POINT ContentOrigin(const IWidget& pane, const IWidget& content) {
  // Scrolling moves the content up or left, so a bar position of 20 appears here as -20.
  RECT r = {};
  GetWindowRect(content.GetHandle(), &r);
  POINT p = {r.left, r.top};
  ScreenToClient(pane.GetHandle(), &p);
  return p;
}

// A content that can report a size change without one.
class CNotifyingContent : public CTestContent {
 public:
  // Raises the size event with the size untouched, which lets a test tell a pane that compares
  // sizes from one that acts on each event.
  void NotifySizeChanged() { m_sizeEvent.Notify(); }
};

// A pane whose client area is 100 x 100 holding a content of the size, with
// both bars. The frame's keyboard target records keys the pane passes on.
struct SPaneFixture {
  // Members are destroyed in reverse order: the content goes before the pane, and the frame goes
  // last.
  CSettingsFrame frame{nullptr, true};
  VexaTest::CRecordingKeyboard frameKeys;
  CScrollablePane pane;
  CNotifyingContent content;
  int frameWheels = 0;

  // The order matters: the bars are switched on before the content arrives, the content is created
  // in the frame and then handed to the pane, and the pane is resized last, when the space its
  // bars take can be measured.
  bool Create(bool verticalBar, bool horizontalBar, C2DSize contentSize) {
    if (!frame.IsCreated()) return false;
    frame.Dialog().m_pKeyboard = &frameKeys;
    // The callback captures this, so a fixture has to stay at its address once created.
    frame.Dialog().m_onMessage = [this](VexaTest::CTestDialog&, UINT message) {
      if (message == WM_MOUSEWHEEL) ++frameWheels;
      return false;
    };
    if (!PlaceWidget(pane, frame.Content(), 10, 10, 100, 100)) return false;
    if (verticalBar) pane.ShowVerticalScrollBar();
    if (horizontalBar) pane.ShowHorizontalScrollBar();
    if (!PlaceWidget(content, frame.Content(), 0, 0, contentSize.width, contentSize.height)) return false;
    pane.SetContent(&content);
    // The client area without the bars becomes 100 x 100.
    RECT client = {};
    GetClientRect(pane.GetHandle(), &client);
    // The pane was placed at 100 x 100, so 100 - client is what bars and borders take, and adding
    // that to 100 gives 200 - client. A client width of 83, for example, makes the pane 117 wide.
    pane.SetSize(C2DSize(200 - client.right, 200 - client.bottom));
    PumpFor(20);
    return true;
  }
  // Detaches the content while both objects still exist, since the content member is destroyed
  // before the pane.
  ~SPaneFixture() { pane.SetContent(nullptr); }
};

// The messages are sent, not posted, so the pane has dealt with the key on return. Keys it passes
// on arrive later, and tests that look for them pump first.
void SendKey(HWND window, WPARAM key) {
  SendMessageA(window, WM_KEYDOWN, key, 1);
  SendMessageA(window, WM_KEYUP, key, 0xC0000001);
}

}  // namespace

TEST(CScrollablePane, RangesFollowTheContentAndTheClientSize) {
  SPaneFixture f;
  ASSERT_TRUE(f.Create(true, true, C2DSize(250, 300)));
  EXPECT_EQ(C2DSize(100, 100), f.pane.GetClientSize());
  const SCROLLINFO vertical = BarInfo(f.pane.GetHandle(), SB_VERT);
  EXPECT_EQ(0, vertical.nMin);
  // The maximum is the full content height, not height - 1. Windows limits a position to nMax -
  // nPage + 1, so the last one here is 300 - 100 + 1 = 201.
  EXPECT_EQ(300, vertical.nMax);
  EXPECT_EQ(100u, vertical.nPage);
  const SCROLLINFO horizontal = BarInfo(f.pane.GetHandle(), SB_HORZ);
  EXPECT_EQ(250, horizontal.nMax);
  EXPECT_EQ(100u, horizontal.nPage);
  EXPECT_EQ(f.pane.GetHandle(), GetParent(f.content.GetHandle())) << "the content moves into the pane";
  POINT origin = ContentOrigin(f.pane, f.content);
  EXPECT_EQ(0, origin.x);
  EXPECT_EQ(0, origin.y);

  SendMessageA(f.pane.GetHandle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(201, BarInfo(f.pane.GetHandle(), SB_VERT).nPos) << "the bottom is content - page + 1";
  EXPECT_EQ(-201, ContentOrigin(f.pane, f.content).y);

  // A resize of the pane gives the bars the new page.
  C2DSize paneSize;
  f.pane.GetSize(paneSize);
  f.pane.SetSize(C2DSize(paneSize.width, 180));
  PumpFor(20);
  // The client height is read back because the horizontal bar takes part of the 180.
  const int clientHeight = f.pane.GetClientSize().height;
  EXPECT_EQ(static_cast<UINT>(clientHeight), BarInfo(f.pane.GetHandle(), SB_VERT).nPage);
}

TEST(CScrollablePane, UnchangedContentSizeSetsNoScrollInfo) {
  SPaneFixture f;
  ASSERT_TRUE(f.Create(true, false, C2DSize(100, 300)));
  // A range only the pane's update could undo.
  SCROLLINFO marker = {};
  marker.cbSize = sizeof(marker);
  // Only the range is replaced; page and position stay. The value 999 matches neither content
  // height used here, so it survives only if the pane sets nothing.
  marker.fMask = SIF_RANGE;
  marker.nMax = 999;
  SetScrollInfo(f.pane.GetHandle(), SB_VERT, &marker, FALSE);
  // Two triggers without a change: setting the size the content already has, and a bare
  // notification.
  f.content.SetSize(C2DSize(100, 300));
  f.content.NotifySizeChanged();
  EXPECT_EQ(999, BarInfo(f.pane.GetHandle(), SB_VERT).nMax) << "the same size must not set the bars";
  // The counter-check: a real change still reaches the bar, so the 999 above did not survive
  // merely because the pane had stopped listening.
  f.content.SetSize(C2DSize(100, 400));
  EXPECT_EQ(400, BarInfo(f.pane.GetHandle(), SB_VERT).nMax);
}

// One scroll request. The bar selects the message to send, the way back to 40 and the axis on
// which the content is measured.
struct SRequestCase {
  const char* name;
  int bar;
  WORD request;
  int expected;  // the position after the request, from 40
};

TEST(CScrollablePane, ScrollRequestsFollowTheTableAndMoveTheContent) {
  SPaneFixture f;
  ASSERT_TRUE(f.Create(true, true, C2DSize(300, 300)));
  // The steps differ so that a mix-up of the two axes shows in the line requests.
  f.pane.SetHorizontalStep(5);
  f.pane.SetVerticalStep(20);
  // From 40, a line moves by 20 or 5 and a page by the client size of 100: page down gives 140,
  // page up would give -60 and stops at 0. The thumb request carries position 0 in its high word,
  // so a pane that followed it would land on 0 instead of staying at 40.
  const SRequestCase cases[] = {
      {"line up", SB_VERT, SB_LINEUP, 20},
      {"line down", SB_VERT, SB_LINEDOWN, 60},
      {"page up", SB_VERT, SB_PAGEUP, 0},
      {"page down", SB_VERT, SB_PAGEDOWN, 140},
      {"top", SB_VERT, SB_TOP, 0},
      {"bottom", SB_VERT, SB_BOTTOM, 201},
      {"end scroll", SB_VERT, SB_ENDSCROLL, 40},
      {"thumb position", SB_VERT, SB_THUMBPOSITION, 40},
      {"line left", SB_HORZ, SB_LINELEFT, 35},
      {"line right", SB_HORZ, SB_LINERIGHT, 45},
      {"page right", SB_HORZ, SB_PAGERIGHT, 140},
      {"left end is no request", SB_HORZ, SB_LEFT, 40},
      {"right end is no request", SB_HORZ, SB_RIGHT, 40},
  };
  for (const SRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 0, then to 40 by lines.
    if (c.bar == SB_VERT) {
      // Each case leaves another position behind. A hundred steps back overshoot and stop at 0,
      // then 2 x 20 gives 40; the horizontal branch gets there with 8 x 5.
      f.pane.ScrollVertical(-100);
      f.pane.ScrollVertical(2);
    } else {
      f.pane.ScrollHorizontal(-100);
      f.pane.ScrollHorizontal(8);
    }
    ASSERT_EQ(40, BarInfo(f.pane.GetHandle(), c.bar).nPos);
    EXPECT_EQ(0, SendMessageA(f.pane.GetHandle(), c.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, c.request, 0));
    EXPECT_EQ(c.expected, BarInfo(f.pane.GetHandle(), c.bar).nPos);
    const POINT origin = ContentOrigin(f.pane, f.content);
    EXPECT_EQ(-c.expected, c.bar == SB_VERT ? origin.y : origin.x) << "the content follows the bar";
  }
}

TEST(CScrollablePane, WheelAndKeysScrollByStepsAndPages) {
  SPaneFixture f;
  ASSERT_TRUE(f.Create(true, true, C2DSize(300, 300)));
  f.pane.SetVerticalStep(20);
  f.pane.SetHorizontalStep(5);
  HWND pane = f.pane.GetHandle();
  // The wheel distance is a signed value in the high word; the cast to WORD keeps the bits of the
  // negative notch.
  SendMessageA(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(20, BarInfo(pane, SB_VERT).nPos) << "a backward notch scrolls one step down";
  EXPECT_EQ(-20, ContentOrigin(f.pane, f.content).y);
  SendMessageA(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(0, BarInfo(pane, SB_VERT).nPos);

  // Each key starts where the last one left the bar: 0, 100, 120, 20 and back to 0.
  SendKey(pane, VK_NEXT);
  EXPECT_EQ(100, BarInfo(pane, SB_VERT).nPos) << "PageDown moves by the client height";
  SendKey(pane, VK_DOWN);
  EXPECT_EQ(120, BarInfo(pane, SB_VERT).nPos);
  SendKey(pane, VK_PRIOR);
  EXPECT_EQ(20, BarInfo(pane, SB_VERT).nPos);
  SendKey(pane, VK_UP);
  EXPECT_EQ(0, BarInfo(pane, SB_VERT).nPos);
  SendKey(pane, VK_RIGHT);
  SendKey(pane, VK_RIGHT);
  EXPECT_EQ(10, BarInfo(pane, SB_HORZ).nPos);
  SendKey(pane, VK_LEFT);
  EXPECT_EQ(5, BarInfo(pane, SB_HORZ).nPos);
  EXPECT_EQ(-5, ContentOrigin(f.pane, f.content).x);
  PumpFor(30);
  EXPECT_TRUE(f.frameKeys.m_downs.empty()) << "the pane claims the keys of its bars";
  EXPECT_EQ(0, f.frameWheels);
}

TEST(CScrollablePane, WithoutAVerticalBarWheelAndUpDownGoOn) {
  SPaneFixture f;
  // A content that fits in height: the system keeps the vertical bar away.
  ASSERT_TRUE(f.Create(false, true, C2DSize(300, 80)));
  // The step is set although there is no vertical bar: a pane that scrolled anyway would move the
  // content by 20 and fail the origin checks.
  f.pane.SetVerticalStep(20);
  HWND pane = f.pane.GetHandle();
  EXPECT_FALSE(f.pane.HasVerticalScrollBar());
  EXPECT_TRUE(f.pane.HasHorizontalScrollBar());
  SendMessageA(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(1, f.frameWheels) << "the wheel goes on to the window's default handling";
  EXPECT_EQ(0, ContentOrigin(f.pane, f.content).y);
  SendKey(pane, VK_DOWN);
  SendKey(pane, VK_UP);
  SendKey(pane, VK_RIGHT);
  PumpFor(30);  // keys not wanted are posted to the parent
  // The whole list is compared, so the order of the keys passed on counts as well.
  EXPECT_EQ((std::vector<int>{Vexa::GUI::IKeyEvent::kDown, Vexa::GUI::IKeyEvent::kUp}), f.frameKeys.m_downs)
      << "Up and Down travel on; Right is the pane's";
  // No horizontal step was set in this test, so one key press shows the default step of 1.
  EXPECT_EQ(1, BarInfo(pane, SB_HORZ).nPos);
  EXPECT_EQ(0, ContentOrigin(f.pane, f.content).y);
}

TEST(CScrollablePane, NewContentStartsAtTheOriginWhileTheBarsKeepTheirPositions) {
  SPaneFixture f;
  ASSERT_TRUE(f.Create(true, false, C2DSize(100, 300)));
  f.pane.SetVerticalStep(10);
  // Five steps of 10 put the bar at 50, a position that can be told from a reset.
  f.pane.ScrollVertical(5);
  ASSERT_EQ(50, BarInfo(f.pane.GetHandle(), SB_VERT).nPos);
  CTestContent other;
  // Placed away from the frame's corner, so an offset of 0 afterwards must come from the pane
  // moving it.
  ASSERT_TRUE(PlaceWidget(other, f.frame.Content(), 30, 30, 100, 500));
  f.pane.SetContent(&other);
  EXPECT_EQ(0, ContentOrigin(f.pane, other).y);
  EXPECT_EQ(500, BarInfo(f.pane.GetHandle(), SB_VERT).nMax);
  EXPECT_EQ(50, BarInfo(f.pane.GetHandle(), SB_VERT).nPos);
  // The second content is declared after the fixture and destroyed before it, so it must not still
  // be the pane's content at that point.
  f.pane.SetContent(nullptr);
  other.SetSize(C2DSize(100, 700));
  EXPECT_EQ(0, BarInfo(f.pane.GetHandle(), SB_VERT).nMax) << "a replaced content is no longer followed";
  f.pane.SetContent(&f.content);
}
