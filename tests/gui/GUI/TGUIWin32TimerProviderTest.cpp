/*
 * Runs the timer provider of a widget against real window timers. The fixture's window procedure
 * gives the widget its handle, re-arms recorded timers at WM_CREATE and passes WM_TIMER
 * identifiers to RunTimer, noting each tick and whether a command ran. Tests add commands, pump
 * messages for a time or until a condition holds, and then compare run counts. The address of a
 * command serves as its timer identifier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GUI/TGUIWin32TimerProvider.h"
#include "System/CTimerSerializer.h"
#include "gui/Support/RecordingCommand.h"
#include "gui/Support/TestWidgets.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::ICommand;
using VexaTest::CLoggedCommand;
using VexaTest::CTestWidget;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::SCommandLog;

namespace {

// Upper limit in milliseconds for waits that normally end much sooner.
const DWORD kPatience = 3000;

// A widget whose window procedure does what a widget's does with timers:
// WM_CREATE takes the handle and re-arms, WM_TIMER runs the provider.
class TimerProviderTest : public ::testing::Test {
 protected:
  // One WM_TIMER message: its identifier, and whether RunTimer found a command for it.
  struct STick {
    UINT_PTR identifier;
    bool ran;
  };

  void CreateWindowOfWidget() {
    m_window = std::make_unique<CTestWindow>(
        [this](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
          switch (message) {
            case WM_CREATE:
              // The handle has to be set before RearmTimers, which needs a window to arm timers
              // on. The time is taken before arming, so a measured delay cannot come out too short
              // by the cost of arming.
              m_widget.SetHandle(window);
              m_createdAt = GetTickCount();
              m_widget.m_timers.RearmTimers();
              return false;
            case WM_TIMER:
              m_ticks.push_back(STick{wParam, m_widget.m_timers.RunTimer(wParam)});
              result = 0;
              return true;
            case WM_DESTROY:
              m_widget.SetHandle(nullptr);
              return false;
            default:
              return false;
          }
        });
    // The handle is set by the WM_CREATE branch, so this also proves that the procedure ran.
    ASSERT_TRUE(m_widget.GetHandle());
  }

  void DestroyWindowOfWidget() { m_window.reset(); }

  int TicksOf(UINT_PTR identifier) const {
    int count = 0;
    for (const STick& tick : m_ticks) count += tick.identifier == identifier ? 1 : 0;
    return count;
  }

  CTestWidget m_widget;
  // Declared after the widget and so destroyed before it, which WM_DESTROY needs to clear the
  // handle.
  std::unique_ptr<CTestWindow> m_window;
  std::vector<STick> m_ticks;
  DWORD m_createdAt = 0;
};

// The parameter type matters: converting to ICommand first gives the same address the provider
// uses as identifier.
UINT_PTR IdOf(ICommand* command) { return reinterpret_cast<UINT_PTR>(command); }

TEST_F(TimerProviderTest, TimerAddedBeforeTheWindowExistsFiresOnlyAfterCreationAtItsPeriod) {
  SCommandLog log;
  DWORD firstRunAt = 0;
  CLoggedCommand command(log, [&] {
    if (!firstRunAt) firstRunAt = GetTickCount();
  });
  m_widget.m_timers.AddTimer(100, &command);
  EXPECT_EQ(100, m_widget.m_timers.GetPeriod(&command));
  // Longer than the period of 100, so a timer already running would have shown itself.
  PumpFor(150);
  EXPECT_EQ(0, log.runs);

  CreateWindowOfWidget();
  ASSERT_TRUE(PumpUntil([&] { return log.runs >= 2; }, kPatience));
  // Armed at WM_CREATE with the recorded period: not sooner.
  EXPECT_GE(firstRunAt - m_createdAt, 80u);
  EXPECT_EQ(2, TicksOf(IdOf(&command)));
  for (const STick& tick : m_ticks) EXPECT_TRUE(tick.ran);

  // The timer dies with the window and comes back with the next one.
  DestroyWindowOfWidget();
  const int runsBefore = log.runs;
  PumpFor(250);
  EXPECT_EQ(runsBefore, log.runs);
  CreateWindowOfWidget();
  EXPECT_TRUE(PumpUntil([&] { return log.runs > runsBefore; }, kPatience));
}

TEST_F(TimerProviderTest, AddingARecordedCommandAgainGivesTheRecreatedWindowTheNewPeriod) {
  CreateWindowOfWidget();
  SCommandLog log;
  CLoggedCommand command(log);
  m_widget.m_timers.AddTimer(1000, &command);
  // The second call replaces the period instead of adding another timer. At 20 ms three runs take
  // about 60 ms, well inside the limit of 900 used below.
  m_widget.m_timers.AddTimer(20, &command);
  EXPECT_EQ(20, m_widget.m_timers.GetPeriod(&command));

  DestroyWindowOfWidget();
  CreateWindowOfWidget();
  // At the first period the first run would come only after a second.
  EXPECT_TRUE(PumpUntil([&] { return log.runs >= 3; }, 900));
}

TEST_F(TimerProviderTest, WmTimerWithAnIdentifierNobodyRecordedRunsNothing) {
  CreateWindowOfWidget();
  SCommandLog recordedLog;
  CLoggedCommand recorded(recordedLog);
  // A minute is far longer than the test, so a run of this command could only come from a wrongly
  // matched identifier.
  m_widget.m_timers.AddTimer(60000, &recorded);
  // Timers set by other code on the same window: a plain number, and the
  // address of a live command that was never added.
  SCommandLog strangerLog;
  CLoggedCommand stranger(strangerLog);
  const HWND window = m_widget.GetHandle();
  SetTimer(window, 777, 10, nullptr);
  SetTimer(window, IdOf(&stranger), 10, nullptr);
  // Waits for three ticks of both foreign timers, so the zero counts below are not just a lack of
  // messages.
  ASSERT_TRUE(PumpUntil([&] { return TicksOf(777) >= 3 && TicksOf(IdOf(&stranger)) >= 3; }, kPatience));
  for (const STick& tick : m_ticks) EXPECT_FALSE(tick.ran);
  EXPECT_EQ(0, strangerLog.runs);
  EXPECT_EQ(0, recordedLog.runs);
  EXPECT_FALSE(m_widget.m_timers.RunTimer(0));
}

TEST_F(TimerProviderTest, RemoveTimerStopsItAndDestroysOnlyWhenAsked) {
  struct SCase {
    const char* name;
    bool destroy;
  };
  const SCase cases[] = {{"kept", false}, {"destroyed", true}};
  CreateWindowOfWidget();
  for (const SCase& c : cases) {
    SCommandLog log;
    CLoggedCommand* command = new CLoggedCommand(log);
    ICommand* pointer = command;
    m_widget.m_timers.AddTimer(10, pointer);
    ASSERT_TRUE(PumpUntil([&] { return log.runs >= 1; }, kPatience)) << c.name;
    m_widget.m_timers.RemoveTimer(pointer, c.destroy);
    // RemoveTimer takes the pointer by reference and sets it to null when it destroys the command.
    EXPECT_EQ(c.destroy ? nullptr : command, pointer) << c.name;
    EXPECT_EQ(c.destroy ? 1 : 0, log.deletions) << c.name;
    EXPECT_EQ(-1, m_widget.m_timers.GetPeriod(command)) << c.name;
    const int runs = log.runs;
    PumpFor(100);
    EXPECT_EQ(runs, log.runs) << c.name;
    // In the kept case ownership stays with the test.
    if (!c.destroy) delete command;
  }
}

TEST_F(TimerProviderTest, TimerSerializerRunsItsTimersOnTheWindowTimer) {
  CreateWindowOfWidget();
  Vexa::System::CTimerSerializer serializer(&m_widget.m_timers);
  SCommandLog every20;
  SCommandLog every30;
  CLoggedCommand command20(every20);
  CLoggedCommand command30(every30);
  serializer.AddTimer(20, &command20);
  serializer.AddTimer(30, &command30);
  ICommand* tick = &serializer;
  // One window timer at the common divisor, keyed by the serializer.
  EXPECT_EQ(10, m_widget.m_timers.GetPeriod(tick));
  // At 12 ticks of 10 ms the commands have run 12 / 2 = 6 and 12 / 3 = 4 times. The count is read
  // again afterwards, and integer division covers ticks that complete no period.
  ASSERT_TRUE(PumpUntil([&] { return TicksOf(IdOf(tick)) >= 12; }, kPatience));
  const int ticks = TicksOf(IdOf(tick));
  EXPECT_EQ(ticks / 2, every20.runs);
  EXPECT_EQ(ticks / 3, every30.runs);
  EXPECT_EQ(GetCurrentThreadId(), every20.lastThread.load());

  // Named pointers are needed because RemoveTimer takes a reference; false leaves the stack
  // commands alone.
  ICommand* remove20 = &command20;
  ICommand* remove30 = &command30;
  serializer.RemoveTimer(remove20, false);
  serializer.RemoveTimer(remove30, false);
  // With its last timer removed, the serializer has given up its own window timer as well.
  EXPECT_EQ(-1, m_widget.m_timers.GetPeriod(tick));
}

}  // namespace
