/*
 * Follows the mouse across a custom widget: entering, moving, hovering and leaving, as told to its
 * mouse handler, its mouse-over event and its point event. The first test moves the real cursor
 * with SendInput and pumps until each message has come through, so its steps depend on one another
 * and on the window being in front. The second sends the messages straight to the window, which
 * allows sequences that a real cursor would not produce.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/TCommand.h"
#include "GUI/CWidget.h"
#include "gui/Support/CustomWidgets.h"
#include "gui/Support/RecordingCommand.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using namespace Vexa::GUI;
using VexaTest::CRecordingMouse;
using VexaTest::CTestCustom;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::SWindowPlace;

namespace {

// Moves the cursor as a user would: an absolute move through SendInput.
bool MoveMouseTo(int x, int y) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute moves use a scale of 65536 steps across the screen, whatever its size; adding half
  // the width rounds to the nearest step. At x = 960 on a width of 1920 the result is 32768. The
  // LL suffix keeps the product in 64 bits.
  input.mi.dx = static_cast<LONG>((x * 65536LL + width / 2) / width);
  input.mi.dy = static_cast<LONG>((y * 65536LL + height / 2) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return SendInput(1, &input, sizeof(INPUT)) == 1;
}

POINT ScreenPoint(HWND window, int x, int y) {
  POINT p = {x, y};
  ClientToScreen(window, &p);
  return p;
}

// The points the widget's point event reported.
struct SPointLog {
  std::vector<C2DPoint> points;
  void Add(const C2DPoint& p) { points.push_back(p); }
};

TEST(CWidgetHover, RealMovesEnterOnceHoverAtTheRestingPointAndLeaveWhenTheCursorGoes) {
  CTestWindow top(VexaTest::WindowHandler(), nullptr, SWindowPlace{120, 140, 240, 120});
  ASSERT_TRUE(top.Activate());
  IWidget* parent = WidgetForHandle(top.Handle());
  CRecordingMouse mouse;
  CTestCustom widget;
  widget.m_pMouse = &mouse;
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(10, 10, 100, 80)));
  VexaTest::SCommandLog overChanges;
  VexaTest::CLoggedCommand onOverChanged(overChanges);
  widget.GetMouseOverChangedEvent().AddListener(&onOverChanged);
  SPointLog hovered;
  Vexa::Core::TArgCommand<SPointLog, const C2DPoint&> onPoint(&hovered, &SPointLog::Add);
  widget.GetPointEvent().AddListener(&onPoint);

  // Within the top window but right of the widget, which covers x from 10 up to 110.
  const POINT outside = ScreenPoint(top.Handle(), 180, 60);
  ASSERT_TRUE(MoveMouseTo(outside.x, outside.y));
  PumpFor(100);
  ASSERT_EQ(0, mouse.Count("enter"));

  const POINT inside = ScreenPoint(widget.GetHandle(), 40, 30);
  // Five pixels short of the target, so that the second move changes the position and yields a
  // message of its own. Waiting between the two keeps Windows from merging them into one.
  ASSERT_TRUE(MoveMouseTo(inside.x - 5, inside.y));
  ASSERT_TRUE(PumpUntil([&] { return mouse.Count("move") >= 1; }, 2000));
  ASSERT_TRUE(MoveMouseTo(inside.x, inside.y));
  ASSERT_TRUE(PumpUntil([&] { return mouse.Count("move") >= 2; }, 2000));
  EXPECT_EQ(1, mouse.Count("enter"));
  EXPECT_TRUE(widget.IsMouseOver());
  EXPECT_EQ(1, overChanges.runs.load());
  EXPECT_EQ(0, mouse.Count("drag"));

  // Resting over the widget: the hover tracking armed by the moves fires.
  ASSERT_TRUE(PumpUntil([&] { return mouse.Count("hover") >= 1; }, 3000));
  ASSERT_FALSE(hovered.points.empty());
  // One pixel of tolerance for the rounding between pixels and the absolute scale of the input.
  EXPECT_NEAR(40, hovered.points.back().x, 1);
  EXPECT_NEAR(30, hovered.points.back().y, 1);
  EXPECT_EQ(0, mouse.Count("leave"));

  ASSERT_TRUE(MoveMouseTo(outside.x, outside.y));
  ASSERT_TRUE(PumpUntil([&] { return mouse.Count("leave") == 1; }, 3000));
  EXPECT_FALSE(widget.IsMouseOver());
  // The event fires in both directions: one entry and one leave make 2, and the second visit
  // brings it to 4.
  EXPECT_EQ(2, overChanges.runs.load());

  // Tracking is armed again by the next entry.
  ASSERT_TRUE(MoveMouseTo(inside.x, inside.y));
  ASSERT_TRUE(PumpUntil([&] { return mouse.Count("enter") == 2; }, 2000));
  ASSERT_TRUE(MoveMouseTo(outside.x, outside.y));
  ASSERT_TRUE(PumpUntil([&] { return mouse.Count("leave") == 2; }, 3000));
  EXPECT_EQ(4, overChanges.runs.load());
  // Both commands are destroyed before the widget, so they are taken off its events first.
  widget.GetMouseOverChangedEvent().RemoveListener(&onOverChanged);
  widget.GetPointEvent().RemoveListener(&onPoint);
}

TEST(CWidgetHover, LeaveWithoutAnEnterStillClearsAndNotifies) {
  CTestWindow top;
  IWidget* parent = WidgetForHandle(top.Handle());
  CRecordingMouse mouse;
  CTestCustom widget;
  widget.m_pMouse = &mouse;
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(0, 0, 40, 40)));
  VexaTest::SCommandLog overChanges;
  VexaTest::CLoggedCommand onOverChanged(overChanges);
  widget.GetMouseOverChangedEvent().AddListener(&onOverChanged);
  // SendMessage runs the procedure directly and nothing is pumped in this test, so a leave message
  // queued by mouse tracking cannot get into the counts.
  SendMessageA(widget.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageA(widget.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 5));
  EXPECT_EQ(1, mouse.Count("enter"));
  EXPECT_EQ(2, mouse.Count("move"));
  // A button pressed elsewhere is no drag of this widget.
  EXPECT_EQ(0, mouse.Count("drag"));
  SendMessageA(widget.GetHandle(), WM_MOUSELEAVE, 0, 0);
  SendMessageA(widget.GetHandle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(2, mouse.Count("leave"));
  EXPECT_FALSE(widget.IsMouseOver());
  // One for the entry and one for each leave: the second leave notifies although the widget was no
  // longer marked as under the mouse.
  EXPECT_EQ(3, overChanges.runs.load());
  widget.GetMouseOverChangedEvent().RemoveListener(&onOverChanged);
}

}  // namespace
