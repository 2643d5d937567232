/*
 * Checks the contract of the thread invokers: a command handed over from any thread runs on the
 * thread that owns the target window, and an owned command is deleted exactly once whether it ran
 * or was refused. Invoke waits for the command, while PostInvoke only queues it. The test thread
 * plays the GUI thread, so commands from workers run only while it pumps messages. A shared log
 * counts runs and deletions. The tests then interrupt delivery by destroying windows, purging,
 * refusing posts or sending forged messages.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "GUI/CWin32ThreadInvoker.h"
#include "gui/Support/InvokerHosts.h"
#include "gui/Support/RecordingCommand.h"
#include "gui/Support/TestWindow.h"

using Vexa::GUI::CInvocationBlock;
using Vexa::GUI::CWin32ThreadInvoker;
using Vexa::GUI::CWin32ThreadInvokerBase;
using Vexa::GUI::CWin32WindowThreadInvoker;
using Vexa::GUI::kInvocationGuardTag;
using Vexa::GUI::kInvocationMessage;
using VexaTest::CHiddenInvokerHost;
using VexaTest::CLoggedCommand;
using VexaTest::CTestWindow;
using VexaTest::CWindowInvokerHost;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::SCommandLog;

namespace {

// In milliseconds, as it is compared with differences of GetTickCount.
const DWORD kPatience = 5000;

struct SInterruptedSend {
  bool finished;  // the worker's call returned in time
  bool answer;
};

// A worker invokes a logged command and waits; once its send is queued for
// this thread, the interruption runs before anything takes it, then this
// thread pumps until the worker's call returns.
SInterruptedSend InterruptQueuedSend(Vexa::System::IThreadInvoker& invoker, SCommandLog& log,
                                     const std::function<void()>& interrupt) {
  std::atomic<bool> done(false);
  // Starts as true because the callers expect false, so the refusal must really come from the
  // invoker.
  bool answer = true;
  std::thread worker([&] {
    answer = invoker.Invoke(new CLoggedCommand(log), true);
    done = true;
  });
  const DWORD start = GetTickCount();
  // The high word of the result tells what is in the queue now, hence the shift by 16. Neither
  // this query nor Sleep dispatches the waiting send, so it is still untouched when the
  // interruption runs. The unsigned subtraction stays correct when the tick count wraps.
  while (!(GetQueueStatus(QS_SENDMESSAGE) & (QS_SENDMESSAGE << 16)) && GetTickCount() - start < kPatience)
    Sleep(1);
  interrupt();
  const bool finished = PumpUntil([&] { return done.load(); }, kPatience);
  worker.join();
  return SInterruptedSend{finished, answer};
}

class InvokerKindTest : public ::testing::TestWithParam<VexaTest::SInvokerKind> {
 protected:
  // The host is made on the thread that runs the test. A window's messages are handled by the
  // thread that created it, so this is the thread on which commands must run.
  InvokerKindTest() : m_host(GetParam().make()), m_guiThread(GetCurrentThreadId()) {}

  Vexa::System::IThreadInvoker& Invoker() { return m_host->Invoker(); }

  std::unique_ptr<VexaTest::CInvokerUnderTest> m_host;
  DWORD m_guiThread;
};

TEST_P(InvokerKindTest, InvokeFromAWorkerRunsOnTheWindowThreadBeforeReturning) {
  SCommandLog log;
  std::atomic<bool> done(false);
  bool answer = false;
  int runsSeenOnReturn = -1;
  DWORD workerThread = 0;
  std::thread worker([&] {
    workerThread = GetCurrentThreadId();
    answer = Invoker().Invoke(new CLoggedCommand(log), true);
    // Read on the worker directly after Invoke returns. A value of 1 proves that the command ran
    // before the return and not at some later turn.
    runsSeenOnReturn = log.runs;
    done = true;
  });
  // Pumping must come before the join: the worker is blocked until this thread handles its
  // message, so joining first would leave both waiting for each other.
  const bool finished = PumpUntil([&] { return done.load(); }, kPatience);
  worker.join();
  ASSERT_TRUE(finished);
  EXPECT_TRUE(answer);
  EXPECT_EQ(1, runsSeenOnReturn);
  EXPECT_EQ(m_guiThread, log.lastThread.load());
  EXPECT_NE(workerThread, log.lastThread.load());
  EXPECT_EQ(1, log.deletions);
}

TEST_P(InvokerKindTest, InvokeOnTheGuiThreadRunsAtOnce) {
  SCommandLog log;
  // The command lives on the stack, so it is passed as not owned; an invoker that deleted it would
  // free memory that was never allocated with new.
  CLoggedCommand command(log);
  EXPECT_TRUE(Invoker().Invoke(&command, false));
  EXPECT_EQ(1, log.runs);
  EXPECT_EQ(m_guiThread, log.lastThread.load());
  EXPECT_EQ(0, log.deletions);
}

TEST_P(InvokerKindTest, PostInvokeReturnsAtOnceAndRunsAtTheNextMessageTurn) {
  SCommandLog log;
  // From a worker: it returns although the GUI thread pumps nothing meanwhile.
  bool answer = false;
  std::thread worker([&] { answer = Invoker().PostInvoke(new CLoggedCommand(log), true); });
  // Nothing is pumped before this join, so a PostInvoke that waited for its command would hang
  // here.
  worker.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(0, log.runs);
  // From the GUI thread itself.
  EXPECT_TRUE(Invoker().PostInvoke(new CLoggedCommand(log), true));
  // On the GUI thread Invoke runs a command directly, but PostInvoke must still defer it to the
  // message loop.
  EXPECT_EQ(0, log.runs);

  EXPECT_TRUE(PumpUntil([&] { return log.runs == 2; }, kPatience));
  EXPECT_EQ(m_guiThread, log.lastThread.load());
  EXPECT_EQ(2, log.deletions);
}

TEST_P(InvokerKindTest, PostedCommandWhoseWindowIsDestroyedIsDeletedUnrun) {
  SCommandLog log;
  ASSERT_TRUE(Invoker().PostInvoke(new CLoggedCommand(log), true));
  m_host->DestroyWindowOfTarget();
  // A widget lets go of its window when it is destroyed.
  if (auto* window = dynamic_cast<CWindowInvokerHost*>(m_host.get())) window->invoker.Detach();
  // Checked before any pumping: the deletion must come from the loss of the window, not from a
  // message handled later. The pumping that follows gives a leftover message the chance to run or
  // delete the command a second time.
  EXPECT_EQ(1, log.deletions);
  PumpFor(100);
  EXPECT_EQ(0, log.runs);
  EXPECT_EQ(1, log.deletions);
  // Later calls find no window and refuse at once.
  EXPECT_FALSE(Invoker().PostInvoke(new CLoggedCommand(log), true));
  // A refused call still takes over an owned command, so the second one is deleted although it was
  // never queued.
  EXPECT_EQ(2, log.deletions);
}

TEST_P(InvokerKindTest, InvokeWhoseWindowGoesAwayBeforeTheBlockRunsAnswersFalseAndFreesIt) {
  SCommandLog log;
  // The window goes before the waiting send is taken.
  const SInterruptedSend send = InterruptQueuedSend(Invoker(), log, [&] { m_host->DestroyWindowOfTarget(); });
  ASSERT_TRUE(send.finished);
  // The worker was blocked in its send when the window vanished. It must be released with false,
  // since the command never ran, and the command must still be deleted exactly once.
  EXPECT_FALSE(send.answer);
  EXPECT_EQ(0, log.runs);
  EXPECT_EQ(1, log.deletions);
}

TEST_P(InvokerKindTest, ConcurrentCallsRunEachCommandOnceAndDeleteItOnce) {
  const int kThreads = 4;
  const int kCallsPerThread = 150;
  SCommandLog log;
  std::atomic<int> finishedThreads(0);
  std::atomic<int> refused(0);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int call = 0; call < kCallsPerThread; ++call) {
        // Adding the thread number staggers the pattern: thread 0 waits on even calls and thread 1
        // on odd ones. Of the 600 calls, 300 wait and 300 are posted, so both paths compete
        // throughout.
        const bool wait = (call + t) % 2 == 0;
        CLoggedCommand* command = new CLoggedCommand(log);
        const bool answer = wait ? Invoker().Invoke(command, true) : Invoker().PostInvoke(command, true);
        if (!answer) ++refused;
      }
      ++finishedThreads;
    });
  }
  const int total = kThreads * kCallsPerThread;
  // Finished threads are not enough, because posted commands may still be in the queue. Counting
  // refusals as well lets the wait end when a call fails, and the check for zero refusals then
  // reports it.
  const bool finished =
      PumpUntil([&] { return finishedThreads == kThreads && log.runs + refused == total; }, 4 * kPatience);
  // Joined before the assertion, since leaving the test with a joinable std::thread would
  // terminate the program.
  for (std::thread& worker : workers) worker.join();
  ASSERT_TRUE(finished);
  EXPECT_EQ(0, refused.load());
  EXPECT_EQ(total, log.runs.load());
  EXPECT_EQ(total, log.deletions.load());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, InvokerKindTest, ::testing::ValuesIn(VexaTest::kInvokerKinds),
                         [](const ::testing::TestParamInfo<VexaTest::SInvokerKind>& info) {
                           return VexaTest::InvokerKindName(info.param);
                         });

// Covers three ways to have no window: never attached, a handle whose window is gone, and a null
// owner. A refusal must settle ownership as a success would: owned commands are deleted, the
// others stay with the caller.
TEST(InvokerWithoutWindowTest, RefusesEveryCallAndDeletesOnlyOwnedCommands) {
  struct SCase {
    const char* name;
    bool post;
    bool owned;
  };
  const SCase cases[] = {{"Invoke owned", false, true},
                         {"PostInvoke owned", true, true},
                         {"Invoke not owned", false, false},
                         {"PostInvoke not owned", true, false}};
  CTestWindow gone;
  // Kept from before the destruction, so it is not null and a mere null check would accept it.
  const HWND stale = gone.Handle();
  gone.Destroy();
  for (const SCase& c : cases) {
    CWin32WindowThreadInvoker neverAttached;
    CWin32WindowThreadInvoker attachedToAGoneWindow;
    attachedToAGoneWindow.SetTargetWindow(stale);
    CWin32ThreadInvoker withoutOwner(nullptr);
    Vexa::System::IThreadInvoker* invokers[] = {&neverAttached, &attachedToAGoneWindow, &withoutOwner};
    for (Vexa::System::IThreadInvoker* invoker : invokers) {
      SCommandLog log;
      // Each invoker needs a fresh command, because an owned one no longer exists after the call.
      CLoggedCommand* command = new CLoggedCommand(log);
      const bool answer = c.post ? invoker->PostInvoke(command, c.owned) : invoker->Invoke(command, c.owned);
      EXPECT_FALSE(answer) << c.name;
      EXPECT_EQ(0, log.runs) << c.name;
      EXPECT_EQ(c.owned ? 1 : 0, log.deletions) << c.name;
      // Comes after the check of the deletion count, as this delete is logged too.
      if (!c.owned) delete command;
    }
  }
}

TEST(InvokerDeliveryTest, InvokeToAWindowThatDoesNotRunTheBlockAnswersFalseAndFreesIt) {
  // The window exists, but its procedure knows nothing of invocations.
  CTestWindow plain;
  CWin32WindowThreadInvoker invoker;
  invoker.SetTargetWindow(plain.Handle());
  SCommandLog log;
  // The window is alive and receives the message, so delivery alone must not count as success; the
  // answer has to depend on whether the block was run.
  EXPECT_FALSE(invoker.Invoke(new CLoggedCommand(log), true));
  EXPECT_EQ(0, log.runs);
  EXPECT_EQ(1, log.deletions);
}

// A window invoker whose posts the system refuses (a full message queue).
class CRefusedPostInvoker : public CWin32WindowThreadInvoker {
 protected:
  // Replaces just the posting step, so the clean-up after a failed post can be tested without
  // filling a real queue.
  bool PostInvocation(HWND, WPARAM, LPARAM) override { return false; }
};

TEST(InvokerDeliveryTest, FailedPostAnswersFalseAndFreesTheBlockAtOnce) {
  CTestWindow window;
  CRefusedPostInvoker invoker;
  invoker.SetTargetWindow(window.Handle());
  SCommandLog owned;
  SCommandLog kept;
  CLoggedCommand keptCommand(kept);
  EXPECT_FALSE(invoker.PostInvoke(new CLoggedCommand(owned), true));
  EXPECT_FALSE(invoker.PostInvoke(&keptCommand, false));
  // Freed now, not at some later purge.
  EXPECT_EQ(1, owned.deletions);
  EXPECT_EQ(0, kept.deletions);
  // A block that was freed but still listed would be freed again here; the count staying at 1
  // shows that the failed post also took it off the list.
  invoker.Purge();
  EXPECT_EQ(1, owned.deletions);
  EXPECT_EQ(0, owned.runs);
  EXPECT_EQ(0, kept.runs);
}

TEST(InvokerDeliveryTest, PurgeWhileAWorkerWaitsDeletesTheCommandUnrunAndTheWorkerGetsFalse) {
  CWindowInvokerHost host;
  SCommandLog log;
  int deletedAtPurge = -1;
  const SInterruptedSend send = InterruptQueuedSend(host.invoker, log, [&] {
    host.invoker.Purge();
    // Taken inside the interruption, before any pumping, so it shows that the purge itself deleted
    // the command while the worker was still waiting. The window remains, so the send is still
    // delivered afterwards and must find nothing to run.
    deletedAtPurge = log.deletions;
  });
  EXPECT_EQ(1, deletedAtPurge);
  ASSERT_TRUE(send.finished);
  EXPECT_FALSE(send.answer);
  EXPECT_EQ(0, log.runs);
  EXPECT_EQ(1, log.deletions);
}

TEST(InvokerDeliveryTest, PurgeDeletesPendingOwnedCommandsAndKeepsTheOthers) {
  CWindowInvokerHost host;
  SCommandLog owned;
  SCommandLog kept;
  CLoggedCommand keptCommand(kept);
  ASSERT_TRUE(host.invoker.PostInvoke(new CLoggedCommand(owned), true));
  ASSERT_TRUE(host.invoker.PostInvoke(&keptCommand, false));
  host.invoker.Purge();
  // Gives any message left in the queue its turn; a command that the purge had missed would run
  // now.
  PumpFor(100);
  EXPECT_EQ(0, owned.runs);
  EXPECT_EQ(1, owned.deletions);
  EXPECT_EQ(0, kept.runs);
  EXPECT_EQ(0, kept.deletions);
}

// Any process may send this message number, so neither the number nor the tag proves that a block
// is genuine. The cases vary both: the window may touch a block only if the tag matches and the
// block is one its invoker has queued. The address 0x10 would crash if it were read.
TEST(HiddenInvokerWindowTest, ForeignInvocationMessagesRunNothingAndGetDefaultProcessing) {
  CHiddenInvokerHost host;
  const HWND hidden = host.invoker.GetTargetWindow();
  ASSERT_TRUE(IsWindow(hidden));
  // A block that looks real but was never queued: reading it would run it,
  // deleting it would free stack memory.
  SCommandLog log;
  CLoggedCommand command(log);
  CInvocationBlock unqueued(&command, false);
  struct SCase {
    const char* name;
    WPARAM block;
    LPARAM tag;
  };
  const SCase cases[] = {
      {"another lParam, a block address", reinterpret_cast<WPARAM>(&unqueued), 12345},
      {"another lParam, a stray address", 0x10, 0},
      {"the tag, a block never queued", reinterpret_cast<WPARAM>(&unqueued), kInvocationGuardTag},
      {"the tag, a stray address", 0x10, kInvocationGuardTag},
      {"the tag, no block", 0, kInvocationGuardTag},
  };
  for (const SCase& c : cases) {
    // Zero is what default processing answers for a message it does not know.
    EXPECT_EQ(0, SendMessageA(hidden, kInvocationMessage, c.block, c.tag)) << c.name;
    EXPECT_EQ(0, log.runs) << c.name;
    EXPECT_EQ(0, log.deletions) << c.name;
  }
  // The invoker still works afterwards.
  EXPECT_TRUE(host.invoker.Invoke(&command, false));
  EXPECT_EQ(1, log.runs);
}

TEST(HiddenInvokerWindowTest, IsADisabledWindowOwnedByTheAdaptedWindow) {
  CHiddenInvokerHost host;
  const HWND hidden = host.invoker.GetTargetWindow();
  ASSERT_TRUE(IsWindow(hidden));
  // Being owned, not a child, ties the window's life to the adapted window: the system destroys
  // owned windows together with their owner.
  EXPECT_EQ(host.Owner(), GetWindow(hidden, GW_OWNER));
  const LONG_PTR style = GetWindowLongPtrA(hidden, GWL_STYLE);
  EXPECT_TRUE(style & WS_DISABLED);
  EXPECT_FALSE(style & WS_VISIBLE);
  EXPECT_FALSE(style & WS_CHILD);
  // The hidden window must belong to the calling thread, because that is where its messages, and
  // so the commands, are handled.
  EXPECT_EQ(GetCurrentThreadId(), GetWindowThreadProcessId(hidden, nullptr));
}

TEST(HiddenInvokerWindowTest, SettingTheOwnerToNullDestroysTheWindowAndPurges) {
  CHiddenInvokerHost host;
  const HWND hidden = host.invoker.GetTargetWindow();
  SCommandLog log;
  ASSERT_TRUE(host.invoker.PostInvoke(new CLoggedCommand(log), true));
  host.invoker.SetOwnerWindow(nullptr);
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_EQ(nullptr, host.invoker.GetTargetWindow());
  // Both the window and the pending command are gone as soon as the owner is cleared, before any
  // message is pumped.
  EXPECT_EQ(1, log.deletions);
  PumpFor(50);
  EXPECT_EQ(0, log.runs);
  // A new owner brings a new hidden window.
  host.invoker.SetOwnerWindow(host.Owner());
  EXPECT_TRUE(host.invoker.Invoke(new CLoggedCommand(log), true));
  // The first command never ran, so this single run belongs to the command sent through the new
  // window.
  EXPECT_EQ(1, log.runs);
}

TEST(HiddenInvokerWindowTest, DestroyingTheInvokerDeletesWhatIsStillPending) {
  // Declared outside the inner block so that it outlives the host, whose destruction deletes the
  // pending command and thereby writes to the log.
  SCommandLog log;
  HWND hidden = nullptr;
  {
    CHiddenInvokerHost host;
    hidden = host.invoker.GetTargetWindow();
    ASSERT_TRUE(host.invoker.PostInvoke(new CLoggedCommand(log), true));
    EXPECT_EQ(0, log.deletions);
  }
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_EQ(1, log.deletions);
  PumpFor(50);
  EXPECT_EQ(0, log.runs);
}

}  // namespace
