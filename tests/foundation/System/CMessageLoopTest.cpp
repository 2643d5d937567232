/*
 * Checks a message loop that runs invoked commands and timers on its own thread. The first tests
 * use real threads: a command held at a gate keeps the loop busy while others queue up, and a
 * journal shows the order they ran in. The fixture tests replace real time by CManualClock, so
 * they move time on, call Settle until the loop sleeps again, and then read run times and the
 * loop's last time-out exactly. Commands passed with true belong to the loop, which deletes them;
 * those passed with false must outlive their use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../Support/TestHelpers.h"
#include "CManualClock.h"
#include "System/CMessageLoop.h"
#include "ThreadTestHelpers.h"

using Vexa::Core::ICommand;
using Vexa::System::CEvent;
using Vexa::System::CMessageLoop;
using Vexa::System::CThread;
using VexaTest::CGate;
using VexaTest::CJournal;
using VexaTest::CLambdaCommand;
using VexaTest::CManualClock;
using VexaTest::CTrackedCommand;
using VexaTest::SleepBlockedWindow;
using VexaTest::WaitUntil;

namespace {

// The entry is copied into the command but the journal is only referenced, so the journal must
// still exist when the command runs. Callers pass the result on with ownership.
ICommand* Note(CJournal& journal, const std::string& entry) {
  return new CLambdaCommand([&journal, entry] { journal.Add(entry); });
}

// Returns once every command posted before it has run.
void Drain(CMessageLoop& loop) {
  CEvent done;
  // Relies on posted commands running in the order of posting. The loop must be running, or the
  // wait below has no end.
  loop.PostInvoke(new CLambdaCommand([&done] { done.Set(); }), true);
  done.Wait();
}

// Keeps the loop busy in a command until the test opens the gate.
void Occupy(CMessageLoop& loop, CGate& gate, CJournal& journal) {
  loop.PostInvoke(new CLambdaCommand([&] {
                    journal.Add("busy");
                    gate.Pass();
                  }),
                  true);
  // Once "busy" is noted, the command has left the queue and holds the loop's thread. The journal
  // must be empty at the call, or this returns too early.
  ASSERT_TRUE(WaitUntil([&] { return !journal.Get().empty(); }));
}

TEST(CMessageLoopTest, SynchronousCallRunsBeforeCommandsPostedEarlier) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CJournal journal;
  CGate gate;
  Occupy(loop, gate, journal);
  for (const char* name : {"first", "second", "third"}) loop.PostInvoke(Note(journal, name), true);
  std::thread caller([&] { EXPECT_TRUE(loop.Invoke(Note(journal, "sync"), true)); });
  // Three posted commands and one synchronous call make 4; the busy command is already running and
  // is not counted.
  ASSERT_TRUE(WaitUntil([&] { return loop.GetPendingInvocationCount() == 4; }));

  gate.Open();
  caller.join();
  Drain(loop);
  EXPECT_EQ((std::vector<std::string>{"busy", "sync", "first", "second", "third"}), journal.Get());
}

TEST(CMessageLoopTest, WaitingSynchronousCallsRunNewestFirst) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CJournal journal;
  CGate gate;
  Occupy(loop, gate, journal);
  std::thread older([&] { loop.Invoke(Note(journal, "older"), true); });
  // The older call must be in the queue before the newer thread starts, or the order of the two
  // would be left to chance.
  ASSERT_TRUE(WaitUntil([&] { return loop.GetPendingInvocationCount() == 1; }));
  std::thread newer([&] { loop.Invoke(Note(journal, "newer"), true); });
  ASSERT_TRUE(WaitUntil([&] { return loop.GetPendingInvocationCount() == 2; }));

  gate.Open();
  older.join();
  newer.join();
  EXPECT_EQ((std::vector<std::string>{"busy", "newer", "older"}), journal.Get());
}

TEST(CMessageLoopTest, InvokeOnTheLoopsOwnThreadRunsAtOnceAndDeletesBeforeReturning) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CJournal journal;
  int destroyed = 0;
  // Both samples start at -1, a value the inner call cannot produce, so a command that did not run
  // is noticed.
  int destroyedOnReturn = -1;
  int queuedMeanwhile = -1;
  loop.Invoke(new CLambdaCommand([&] {
                journal.Add("outer");
                loop.Invoke(new CTrackedCommand(&destroyed,
                                                [&] {
                                                  journal.Add("inner");
                                                  queuedMeanwhile = loop.GetPendingInvocationCount();
                                                }),
                            true);
                destroyedOnReturn = destroyed;
                journal.Add("outer again");
              }),
              true);
  EXPECT_EQ((std::vector<std::string>{"outer", "inner", "outer again"}), journal.Get());
  EXPECT_EQ(1, destroyedOnReturn);
  EXPECT_EQ(0, queuedMeanwhile);
}

TEST(CMessageLoopTest, CommandsPostedFromTheLoopRunInOrderAfterTheCurrentOne) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CJournal journal;
  loop.PostInvoke(new CLambdaCommand([&] {
                    loop.PostInvoke(Note(journal, "first"), true);
                    loop.PostInvoke(Note(journal, "second"), true);
                    journal.Add("poster");
                  }),
                  true);
  // Drain would not do here: its command could be queued before the poster has run and so get
  // ahead of "first".
  ASSERT_TRUE(WaitUntil([&] { return journal.Get().size() == 3; }));
  EXPECT_EQ((std::vector<std::string>{"poster", "first", "second"}), journal.Get());
}

TEST(CMessageLoopTest, CommandsRunOnTheLoopsThreadAndUnownedOnesAreKept) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  int destroyed = 0;
  std::atomic<uint32_t> ranOn{0};
  CTrackedCommand unowned(&destroyed, [&] { ranOn = CThread::GetCurrentThreadId(); });
  EXPECT_TRUE(loop.Invoke(&unowned, false));
  EXPECT_NE(0u, ranOn.load());
  EXPECT_NE(CThread::GetCurrentThreadId(), ranOn.load());
  EXPECT_TRUE(loop.PostInvoke(&unowned, false));
  // The second run was only posted, so it has to finish before the command on this stack goes
  // away.
  Drain(loop);
  EXPECT_EQ(0, destroyed);
}

TEST(CMessageLoopTest, StopInsideACommandReturnsAtOnceAndLeavesTheQueueToTheDestructor) {
  CMessageLoop* loop = new CMessageLoop;
  ASSERT_TRUE(loop->Start());
  int destroyed = 0;
  std::atomic<bool> ran{false};
  CEvent stopReturned;
  loop->PostInvoke(new CLambdaCommand([&] {
                     // Queued before Stop, yet it must not run: the loop ends after the current
                     // command and keeps this one, which the destructor deletes unrun.
                     loop->PostInvoke(new CTrackedCommand(&destroyed, [&] { ran = true; }), true);
                     loop->Stop();
                     stopReturned.Set();
                   }),
                   true);
  stopReturned.Wait();
  // Stop on the loop's own thread cannot wait for that thread to end, so the test waits for it
  // here.
  ASSERT_TRUE(WaitUntil([&] { return !loop->IsRunning(); }));
  EXPECT_EQ(1, loop->GetPendingInvocationCount());

  delete loop;
  EXPECT_FALSE(ran);
  EXPECT_EQ(1, destroyed);
}

TEST(CMessageLoopTest, StopFromAnotherThreadReturnsOnlyAfterTheLoopEnded) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CJournal journal;
  CGate gate;
  Occupy(loop, gate, journal);
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    loop.Stop();
    journal.Add(loop.IsRunning() ? "stopped while running" : "stopped");
    stopped = true;
  });
  SleepBlockedWindow();
  EXPECT_FALSE(stopped);
  // Posted while Stop is already waiting. The loop ends after the busy command without taking this
  // one from the queue.
  loop.PostInvoke(Note(journal, "never"), true);

  gate.Open();
  stopper.join();
  EXPECT_EQ((std::vector<std::string>{"busy", "stopped"}), journal.Get());
}

TEST(CMessageLoopTest, RestartedLoopRunsWhatWasPostedWhileStopped) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  loop.Stop();
  ASSERT_FALSE(loop.IsRunning());
  CJournal journal;
  loop.PostInvoke(Note(journal, "posted while stopped"), true);
  ASSERT_TRUE(loop.Start());
  Drain(loop);
  EXPECT_EQ((std::vector<std::string>{"posted while stopped"}), journal.Get());
}

TEST(CMessageLoopTest, DestroyingTheLoopReleasesSynchronousCallersWithFalse) {
  // A loop that never started and one that was stopped must act alike: Invoke queues its command
  // and blocks until the loop is destroyed.
  const bool startFirst[] = {false, true};
  for (bool started : startFirst) {
    CMessageLoop* loop = new CMessageLoop;
    if (started) {
      ASSERT_TRUE(loop->Start());
      loop->Stop();
    }
    int destroyed = 0;
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    std::thread caller(
        [&] { result = loop->Invoke(new CTrackedCommand(&destroyed, [&] { ran = true; }), true) ? 1 : 0; });
    // The caller must be waiting inside Invoke before the loop is deleted, or it would call into a
    // dead object.
    ASSERT_TRUE(WaitUntil([&] { return loop->GetPendingInvocationCount() == 1; }));

    delete loop;
    caller.join();
    EXPECT_EQ(0, result) << "started before: " << started;
    EXPECT_FALSE(ran);
    EXPECT_EQ(1, destroyed);
  }
}

// A loop whose thread cannot be created.
class CThreadlessLoop : public CMessageLoop {
 protected:
  bool StartThread() override { return false; }
};

TEST(CMessageLoopTest, StartReportsAThreadThatCouldNotBeCreated) {
  int destroyed = 0;
  {
    // The inner block ends the loop's life before the last check, as the queued command is only
    // deleted by the destructor.
    CThreadlessLoop loop;
    EXPECT_FALSE(loop.Start());
    EXPECT_FALSE(loop.IsRunning());
    loop.PostInvoke(new CTrackedCommand(&destroyed), true);
    // With no thread to wait for, Stop has to return and leave the queue as it is.
    loop.Stop();
    EXPECT_EQ(1, loop.GetPendingInvocationCount());
  }
  EXPECT_EQ(1, destroyed);
}

TEST(CMessageLoopTest, RemovingATimerFromAnotherThreadWaitsForItsRunningCommand) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CGate gate;
  std::atomic<bool> inside{false};
  std::atomic<bool> finished{false};
  CLambdaCommand timer([&] {
    // Only the first run stops at the gate; with a period of 1 ms later runs may follow, and they
    // pass straight through.
    if (!inside.exchange(true)) {
      gate.Pass();
      finished = true;
    }
  });
  loop.AddTimer(1, &timer);
  ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));

  std::atomic<bool> removed{false};
  bool finishedWhenRemoved = false;
  std::thread remover([&] {
    ICommand* command = &timer;
    loop.RemoveTimer(command, false);
    // Taken right after the removal returns, so it shows whether the running command had ended by
    // then.
    finishedWhenRemoved = finished;
    removed = true;
  });
  SleepBlockedWindow();
  EXPECT_FALSE(removed);
  gate.Open();
  remover.join();
  EXPECT_TRUE(finishedWhenRemoved);
}

// The running command takes the timer lock while another thread removes its
// timer: the removal must not wait for the run while holding that lock.
TEST(CMessageLoopTest, TimerCommandMayChangeTimersWhileAnotherThreadRemovesIt) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::atomic<bool> inside{false};
  std::atomic<bool> changed{false};
  CLambdaCommand other;
  CLambdaCommand timer([&] {
    // Later runs leave at once, so the timers are changed in the first run only.
    if (inside.exchange(true)) return;
    SleepBlockedWindow();  // the remover is waiting for this run meanwhile
    loop.AddTimer(50, &other);
    ICommand* command = &other;
    loop.RemoveTimer(command, false);
    changed = true;
  });
  loop.AddTimer(1, &timer);
  ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));

  std::atomic<bool> removed{false};
  std::thread remover([&] {
    ICommand* command = &timer;
    loop.RemoveTimer(command, false);
    removed = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return removed.load(); })) << "deadlock";
  remover.join();
  EXPECT_TRUE(changed);
}

TEST(CMessageLoopTest, RealTimerRunsRepeatedlyOnTheLoopThread) {
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::atomic<int> runs{0};
  std::atomic<bool> elsewhere{false};
  const uint32_t testThread = CThread::GetCurrentThreadId();
  CLambdaCommand timer([&] {
    if (CThread::GetCurrentThreadId() == testThread) elsewhere = true;
    ++runs;
  });
  loop.AddTimer(2, &timer);
  EXPECT_TRUE(WaitUntil([&] { return runs >= 3; }));
  ICommand* command = &timer;
  loop.RemoveTimer(command, false);
  // Without destroy the caller's pointer is left as it was; with destroy it is set to null.
  EXPECT_EQ(&timer, command);
  EXPECT_FALSE(elsewhere);
}

// Timers on a loop driven by a clock the test moves.
class CMessageLoopTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_loop.Start());
    // Waits for the loop's first sleep, so each test starts with an idle loop and a valid last
    // time-out.
    ASSERT_TRUE(m_clock.Settle());
  }

  void TearDown() override { m_loop.Stop(); }

  // A timer command that notes the time of each run.
  class CTimedCommand : public ICommand {
   public:
    CTimedCommand(CManualClock& clock, std::vector<int> durations = {})
        : m_clock(clock), m_durations(std::move(durations)) {}

    void Execute() override {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The start time is noted before the clock moves: with a duration of 30, a run at 100 is
      // noted as 100 and ends at 130.
      m_runs.push_back(m_clock.NowMilliseconds());
      const size_t index = m_runs.size() - 1;
      // Durations go by run number; runs beyond the end of the list take no time.
      if (index < m_durations.size()) m_clock.Advance(m_durations[index]);  // the run "takes" that long
    }

    std::vector<int64_t> GetRuns() const {
      std::lock_guard<std::mutex> lock(m_mutex);
      return m_runs;
    }

   private:
    CManualClock& m_clock;
    std::vector<int> m_durations;
    // Runs are added on the loop's thread and read on the test's, so both sides take this lock.
    mutable std::mutex m_mutex;
    std::vector<int64_t> m_runs;
  };

  // RemoveTimer takes the pointer by reference, and the parameter gives it a variable to refer to.
  void Remove(ICommand* command) { m_loop.RemoveTimer(command, false); }

  CManualClock m_clock;
  // Declared after the clock it points to, so it is destroyed first.
  CMessageLoop m_loop{&m_clock};
};

TEST_F(CMessageLoopTimerTest, PeriodCountsFromEachStartAndMissedPeriodsAreNotCaughtUp) {
  struct SCase {
    const char* name;
    int heldUpMilliseconds;  // a command that keeps the loop busy at 0
    std::vector<int> durations;
    std::vector<int> settleAt;
    std::vector<int64_t> runs;
  };
  // The period is 100 ms. Runs of 30 ms still start at 100 and 200, not 230. A loop held up until
  // 250 runs the timer once, not twice, and again at 350. A first run from 100 to 250 misses 200,
  // so the second starts at 250 and the third at 350.
  const SCase cases[] = {
      {"runs taking 30 ms", 0, {30, 30, 30}, {99, 100, 199, 200, 299}, {100, 200}},
      {"loop held up 250 ms", 250, {}, {0, 349, 350}, {250, 350}},
      {"run longer than the period", 0, {150}, {100, 349, 350}, {100, 250, 350}},
  };
  for (const SCase& c : cases) {
    // Each case needs time to start at 0, so it uses its own clock and loop instead of the
    // fixture's.
    CManualClock clock;
    CMessageLoop loop(&clock);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(clock.Settle());
    CTimedCommand timer(clock, c.durations);
    loop.AddTimer(100, &timer);
    if (c.heldUpMilliseconds > 0)
      loop.PostInvoke(new CLambdaCommand([&] { clock.Advance(c.heldUpMilliseconds); }), true);
    for (int at : c.settleAt) ASSERT_TRUE(clock.AdvanceToAndSettle(at)) << c.name << " at " << at;
    EXPECT_EQ(c.runs, timer.GetRuns()) << c.name;
    // The timer was declared after the loop and dies before it, so the loop must be stopped while
    // the timer still exists.
    loop.Stop();
  }
}

TEST_F(CMessageLoopTimerTest, LoopSleepsUntilTheNearestTimerAndWithoutLimitWhenThereIsNone) {
  EXPECT_EQ(-1, m_clock.GetLastTimeout());
  CTimedCommand slow(m_clock);
  m_loop.AddTimer(100, &slow);
  ASSERT_TRUE(m_clock.Settle());
  EXPECT_EQ(100, m_clock.GetLastTimeout());
  ASSERT_TRUE(m_clock.AdvanceAndSettle(30));
  // The timer is due at 100 and 30 ms have passed, which leaves 70.
  EXPECT_EQ(70, m_clock.GetLastTimeout());

  CTimedCommand fast(m_clock);
  m_loop.AddTimer(20, &fast);
  ASSERT_TRUE(m_clock.Settle());
  // Added at 30, the fast timer is due at 50, sooner than the slow one at 100, so the sleep
  // becomes shorter.
  EXPECT_EQ(20, m_clock.GetLastTimeout());

  Remove(&fast);
  Remove(&slow);
  ASSERT_TRUE(m_clock.Settle());
  EXPECT_EQ(-1, m_clock.GetLastTimeout());
  EXPECT_TRUE(slow.GetRuns().empty());
  EXPECT_TRUE(fast.GetRuns().empty());
}

TEST_F(CMessageLoopTimerTest, PeriodOfZeroOrLessRunsEveryMillisecondInsteadOfSpinning) {
  for (int period : {0, -5}) {
    CTimedCommand timer(m_clock);
    m_loop.AddTimer(period, &timer);
    // If a period of 0 were taken literally, the timer would be due all the time, the loop would
    // never sleep and Settle would give up.
    ASSERT_TRUE(m_clock.Settle()) << "the loop never slept, period " << period;
    EXPECT_TRUE(timer.GetRuns().empty());
    EXPECT_EQ(1, m_clock.GetLastTimeout());
    // 900 microseconds are short of the full millisecond, so nothing may run. The next 100
    // complete it for the first run, and one more millisecond brings the second.
    m_clock.AdvanceMicroseconds(900);
    ASSERT_TRUE(m_clock.Settle());
    EXPECT_TRUE(timer.GetRuns().empty()) << "period " << period;
    m_clock.AdvanceMicroseconds(100);
    ASSERT_TRUE(m_clock.Settle());
    ASSERT_TRUE(m_clock.AdvanceAndSettle(1));
    EXPECT_EQ(2u, timer.GetRuns().size()) << "period " << period;
    Remove(&timer);
  }
}

TEST_F(CMessageLoopTimerTest, AddingARegisteredCommandAgainChangesItsPeriodAndRestartsIt) {
  CTimedCommand timer(m_clock);
  m_loop.AddTimer(100, &timer);
  ASSERT_TRUE(m_clock.AdvanceToAndSettle(60));
  m_loop.AddTimer(50, &timer);
  // Added again at 60 with a period of 50, the timer is due at 110 and 160. The stop at 100 shows
  // that the old due time is gone.
  for (int at : {100, 109, 110, 159, 160}) ASSERT_TRUE(m_clock.AdvanceToAndSettle(at));
  EXPECT_EQ((std::vector<int64_t>{110, 160}), timer.GetRuns());
  Remove(&timer);
}

TEST_F(CMessageLoopTimerTest, TimerRemovedInsideItsOwnCommandRunsNoMore) {
  int runs = 0;
  CLambdaCommand timer;
  timer.SetBody([&] {
    ++runs;
    ICommand* self = &timer;
    // A removal from another thread waits for the running command; here that would mean waiting
    // for itself, so it must return at once.
    m_loop.RemoveTimer(self, false);
  });
  m_loop.AddTimer(100, &timer);
  for (int at : {100, 200, 300}) ASSERT_TRUE(m_clock.AdvanceToAndSettle(at));
  EXPECT_EQ(1, runs);
}

TEST_F(CMessageLoopTimerTest, TimerRemovedWhileDueByAnotherTimersCommandDoesNotRun) {
  int runs = 0;
  ICommand* first = nullptr;
  ICommand* second = nullptr;
  first = new CLambdaCommand([&] {
    ++runs;
    // Both timers are due at 100, and the first to run deletes the other and sets its pointer to
    // null. The test does not depend on which one that is.
    m_loop.RemoveTimer(second, true);
  });
  second = new CLambdaCommand([&] {
    ++runs;
    m_loop.RemoveTimer(first, true);
  });
  m_loop.AddTimer(100, first);
  m_loop.AddTimer(100, second);
  ASSERT_TRUE(m_clock.AdvanceToAndSettle(100));
  // The survivor is next due at 200, so nothing more may run up to 150.
  ASSERT_TRUE(m_clock.AdvanceToAndSettle(150));
  EXPECT_EQ(1, runs);
  // Exactly one pointer is null, which leaves one command to be removed and deleted below.
  ASSERT_NE(first == nullptr, second == nullptr);
  m_loop.RemoveTimer(first ? first : second, true);
}

TEST_F(CMessageLoopTimerTest, RemoveTimerWithDestroyDeletesTheCommandEvenIfUnknown) {
  int destroyed = 0;
  ICommand* registered = new CTrackedCommand(&destroyed);
  ICommand* unknown = new CTrackedCommand(&destroyed);
  m_loop.AddTimer(100, registered);
  m_loop.RemoveTimer(registered, true);
  m_loop.RemoveTimer(unknown, true);
  EXPECT_EQ(nullptr, registered);
  EXPECT_EQ(nullptr, unknown);
  EXPECT_EQ(2, destroyed);
  // Goes past the time the deleted timer was due, so a leftover entry would be run here.
  ASSERT_TRUE(m_clock.AdvanceToAndSettle(200));
}

TEST_F(CMessageLoopTimerTest, TimersOfTheLoopsSerializerShareOneLoopTimer) {
  CJournal journal;
  CLambdaCommand every20([&] { journal.Add("20 at " + std::to_string(m_clock.NowMilliseconds())); });
  CLambdaCommand every30([&] { journal.Add("30 at " + std::to_string(m_clock.NowMilliseconds())); });
  // The serializer's entries belong to the loop's thread.
  m_loop.Invoke(new CLambdaCommand([&] {
                  m_loop.GetTimerSerializer().AddTimer(20, &every20);
                  m_loop.GetTimerSerializer().AddTimer(30, &every30);
                }),
                true);
  ASSERT_TRUE(m_clock.Settle());
  // One loop timer of 10 ms serves both periods, as 10 is the largest step that divides 20 and 30.
  EXPECT_EQ(10, m_clock.GetLastTimeout());
  for (int at = 10; at <= 60; at += 10) ASSERT_TRUE(m_clock.AdvanceToAndSettle(at));
  // At 60 both periods are due in the same tick and run in the order they were added.
  EXPECT_EQ((std::vector<std::string>{"20 at 20", "30 at 30", "20 at 40", "20 at 60", "30 at 60"}),
            journal.Get());
  m_loop.Invoke(new CLambdaCommand([&] {
                  ICommand* command = &every20;
                  m_loop.GetTimerSerializer().RemoveTimer(command, false);
                  command = &every30;
                  m_loop.GetTimerSerializer().RemoveTimer(command, false);
                }),
                true);
  ASSERT_TRUE(m_clock.Settle());
  // Removing the last entry also has to take away the shared loop timer, or the loop would keep
  // waking every 10 ms.
  EXPECT_EQ(-1, m_clock.GetLastTimeout());
}

}  // namespace
