/*
 * Creates custom widgets in real windows by three routes: directly under a parent widget, at the
 * place of a light widget, and as the content of a window. The light-widget and window routes are
 * called through IChildCreate and are tried first while the target has no native window behind it,
 * then again once it has, with the parent and position read back from Windows. The timer test
 * checks that timers belong to the widget and not to one of its windows.
 */
#include <gtest/gtest.h>

#include "GUI/CWidget.h"
#include "GUI/CWidgetAdapter.h"
#include "gui/Support/CustomWidgets.h"
#include "gui/Support/RecordingCommand.h"
#include "gui/Support/TestWidgets.h"
#include "gui/Support/TestWindow.h"
#include "gui/Support/WindowStandIn.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CTestCustom;
using VexaTest::CTestWindow;
using VexaTest::PositionInParent;
using VexaTest::PumpUntil;

namespace {

TEST(CWidgetCreation, TimersAddedBeforeTheWindowRunOnceItIsCreated) {
  CTestWindow top;
  IWidget* parent = WidgetForHandle(top.Handle());
  CTestCustom widget;
  VexaTest::SCommandLog log;
  VexaTest::CLoggedCommand tick(log);
  // There is no window yet to carry a timer, so the widget must remember the request until one is
  // created.
  widget.GetTimerProvider().AddTimer(10, &tick);
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(0, 0, 20, 20)));
  EXPECT_TRUE(PumpUntil([&] { return log.runs >= 2; }, 3000));
  EXPECT_EQ(GetCurrentThreadId(), log.lastThread.load());

  // A later window of the same widget gets the timer again.
  widget.Destroy();
  // The log goes on counting, so the second wait is for two runs beyond this number.
  const int before = log.runs;
  ASSERT_TRUE(widget.CreateInWidget(*parent));
  EXPECT_TRUE(PumpUntil([&] { return log.runs >= before + 2; }, 3000));
  Vexa::Core::ICommand* command = &tick;
  // The command is destroyed before the widget, so the timer must let go of it first.
  widget.GetTimerProvider().RemoveTimer(command, false);
}

TEST(CWidgetCreation, CreateAtPlacesTheWidgetAtItsHostsPositionInTheWindow) {
  CTestWindow top;
  IWidget* parent = WidgetForHandle(top.Handle());
  VexaTest::CTestLightWidget host;
  host.m_positionInWindow = C2DPoint(30, 20);
  CTestCustom widget;
  widget.SetPosition(C2DPoint(4, 5));
  widget.SetSize(C2DSize(10, 10));
  IChildCreate& creator = widget;

  // Without a host widget nothing is created and nothing moves.
  EXPECT_FALSE(creator.CreateAt(host));
  EXPECT_FALSE(widget.IsCreated());
  EXPECT_EQ(C2DPoint(4, 5), widget.GetPosition());

  host.SetHost(parent, nullptr);
  ASSERT_TRUE(creator.CreateAt(host));
  EXPECT_EQ(top.Handle(), GetParent(widget.GetHandle()));
  // The host's place in the window plus the widget's own offset: 30 + 4 and 20 + 5.
  EXPECT_EQ(C2DPoint(34, 25), PositionInParent(widget.GetHandle()));
}

TEST(CWidgetCreation, CreateInWindowBecomesTheWindowsContentEvenWhenNotCreated) {
  CTestWindow top;
  VexaTest::CWindowStandIn window;
  CTestCustom widget;
  widget.SetPosition(C2DPoint(3, 4));
  widget.SetSize(C2DSize(20, 10));
  IChildCreate& creator = widget;

  // A window without a native window: the content is set all the same.
  EXPECT_FALSE(creator.CreateInWindow(window));
  EXPECT_FALSE(widget.IsCreated());
  EXPECT_EQ(&widget, dynamic_cast<CTestCustom*>(window.m_pContent));
  EXPECT_FALSE(window.m_contentOwned);

  window.m_handle = top.Handle();
  ASSERT_TRUE(creator.CreateInWindow(window));
  EXPECT_EQ(top.Handle(), GetParent(widget.GetHandle()));
  EXPECT_EQ(C2DPoint(3, 4), PositionInParent(widget.GetHandle()));
  // One call per attempt, the failed one included. The window never owns the widget, which is a
  // local of this test.
  EXPECT_EQ(2, window.m_contentSets);
  EXPECT_EQ(&widget, dynamic_cast<CTestCustom*>(window.m_pContent));
  EXPECT_FALSE(window.m_contentOwned);
}

}  // namespace
