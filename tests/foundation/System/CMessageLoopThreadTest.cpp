/*
 * Checks a thread that runs a message loop, and the singleton holders that share one such loop.
 * The holders create a loop subclass whose first base class records its end in g_life. That record
 * outlives each test, so tests take its counts at their start and compare differences. Other
 * threads write to it too, which is why its fields are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "../Support/TestHelpers.h"
#include "System/CMessageLoop.h"
#include "ThreadTestHelpers.h"

using Vexa::Core::TSingletonInstance;
using Vexa::System::CCriticalSection;
using Vexa::System::CEvent;
using Vexa::System::CMessageLoopThread;
using Vexa::System::CThread;
using VexaTest::CLambdaCommand;
using VexaTest::WaitUntil;

namespace {

struct SLoopLife {
  std::atomic<int> created{0};
  std::atomic<int> destroyed{0};
  std::atomic<uint32_t> destroyedOn{0};
};

SLoopLife g_life;

// Listed first among the bases, so it is destroyed after the whole loop.
class CNotifyWhenGone {
 public:
  // Stores the thread id before raising the count, because a test waits for the count and then
  // reads the id.
  ~CNotifyWhenGone() {
    g_life.destroyedOn = CThread::GetCurrentThreadId();
    ++g_life.destroyed;
  }
};

class CTrackedLoopThread : public CNotifyWhenGone, public CMessageLoopThread {};

class CLoopHolder : public TSingletonInstance<CMessageLoopThread, CCriticalSection> {
 protected:
  CMessageLoopThread* Create() override {
    ++g_life.created;
    return new CTrackedLoopThread;
  }
};

// The command writes to a local by reference, so this relies on Invoke returning only after the
// command has run.
uint32_t LoopThreadId(CMessageLoopThread* loop) {
  std::atomic<uint32_t> id{0};
  loop->Invoke(new CLambdaCommand([&] { id = CThread::GetCurrentThreadId(); }), true);
  return id;
}

TEST(CMessageLoopThreadTest, RunsFromConstructionOn) {
  CMessageLoopThread loop;
  EXPECT_TRUE(loop.IsRunning());
  const uint32_t id = LoopThreadId(&loop);
  EXPECT_NE(0u, id);
  EXPECT_NE(CThread::GetCurrentThreadId(), id);
}

TEST(CMessageLoopThreadTest, HoldersShareOneLoopUntilTheLastOneThatGotItIsGone) {
  const int created = g_life.created;
  const int destroyed = g_life.destroyed;
  auto first = std::make_unique<CLoopHolder>();
  auto second = std::make_unique<CLoopHolder>();
  auto idle = std::make_unique<CLoopHolder>();  // never calls Get
  CMessageLoopThread* loop = first->Get();
  ASSERT_NE(nullptr, loop);
  EXPECT_EQ(loop, first->Get());  // counted once
  EXPECT_EQ(loop, second->Get());
  EXPECT_EQ(created + 1, g_life.created);

  // The idle holder never claimed the loop, so its end releases nothing. The end of first still
  // leaves the claim of second, and the loop must go on answering.
  idle.reset();
  first.reset();
  EXPECT_EQ(destroyed, g_life.destroyed);
  EXPECT_NE(0u, LoopThreadId(second->Get()));

  second.reset();
  EXPECT_EQ(destroyed + 1, g_life.destroyed);

  CLoopHolder third;
  EXPECT_NE(nullptr, third.Get());
  EXPECT_EQ(created + 2, g_life.created);
}

TEST(CMessageLoopThreadTest, LastReleaseInsideALoopCommandDeletesTheLoopOnAnotherThread) {
  const int destroyed = g_life.destroyed;
  CLoopHolder* holder = new CLoopHolder;
  CMessageLoopThread* loop = holder->Get();
  const uint32_t loopThread = LoopThreadId(loop);
  std::atomic<bool> released{false};
  // The holder is deleted on the loop's own thread, which cannot wait for its own end, so the loop
  // has to be destroyed elsewhere.
  loop->PostInvoke(new CLambdaCommand([&] {
                     delete holder;
                     released = true;
                   }),
                   true);
  ASSERT_TRUE(WaitUntil([&] { return g_life.destroyed == destroyed + 1; }));
  EXPECT_TRUE(released);
  EXPECT_NE(loopThread, g_life.destroyedOn.load());
}

TEST(CMessageLoopThreadTest, HoldersOnManyThreadsCreateAndDeleteConsistently) {
  const int created = g_life.created;
  std::vector<std::thread> threads;
  std::atomic<int> nullSeen{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < 20; ++round) {
        CLoopHolder holder;
        if (!holder.Get()) ++nullSeen;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, nullSeen);
  EXPECT_GE(g_life.created - created, 1);
  // The last deletion may finish on another thread after the joins, so the counts are polled.
  EXPECT_TRUE(WaitUntil([&] { return g_life.created == g_life.destroyed; }));
}

}  // namespace
