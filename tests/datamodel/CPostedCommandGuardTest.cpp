/*
 * Checks that CPostedCommandGuard lets posted commands run only while it lives and is not revoked.
 * Post queues work in an invoker, and nothing runs until Pump, so each test can destroy or revoke
 * things in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/CPostedCommandGuard.h"
#include "datamodel/Support/ProxyTestSupport.h"
#include "foundation/Support/TestHelpers.h"
#include "foundation/System/CPumpedInvoker.h"

using DataModelTest::CRefusingInvoker;
using Vexa::DataModel::CPostedCommandGuard;
using VexaTest::CLambdaCommand;
using VexaTest::CPumpedInvoker;

namespace {

TEST(CPostedCommandGuardTest, PostedCommandRunsEachTimeItIsPosted) {
  CPumpedInvoker invoker;
  CPostedCommandGuard guard;
  int runs = 0;
  CLambdaCommand command([&runs] { ++runs; });
  EXPECT_TRUE(guard.Post(&invoker, &command));
  EXPECT_TRUE(guard.Post(&invoker, &command));
  EXPECT_EQ(2, invoker.Pump());
  EXPECT_EQ(2, runs);
}

TEST(CPostedCommandGuardTest, CommandsStillQueuedWhenTheGuardGoesRunNothing) {
  CPumpedInvoker invoker;
  int runs = 0;
  // Held by pointer so that the command, too, can be destroyed before the queue is pumped.
  auto command = std::make_unique<CLambdaCommand>([&runs] { ++runs; });
  {
    CPostedCommandGuard guard;
    guard.Post(&invoker, command.get());
  }
  command.reset();
  // The ticket outlives guard and command, and its run touches neither.
  EXPECT_EQ(1, invoker.Pump());
  EXPECT_EQ(0, runs);
}

TEST(CPostedCommandGuardTest, RevokeStopsQueuedCommandsAndLaterPosts) {
  CPumpedInvoker invoker;
  CPostedCommandGuard guard;
  int runs = 0;
  CLambdaCommand command([&runs] { ++runs; });
  // One post goes before Revoke and one after it; neither may run.
  guard.Post(&invoker, &command);
  guard.Revoke();
  guard.Post(&invoker, &command);
  invoker.Pump();
  EXPECT_EQ(0, runs);
}

TEST(CPostedCommandGuardTest, CommandMayDestroyItsOwnersGuard) {
  CPumpedInvoker invoker;
  // Allocated on the heap because the command deletes it while running; after the command returns,
  // the queued entry must not touch the guard.
  auto* guard = new CPostedCommandGuard;
  int runs = 0;
  CLambdaCommand command([&] {
    ++runs;
    delete guard;
  });
  guard->Post(&invoker, &command);
  invoker.Pump();
  EXPECT_EQ(1, runs);
}

TEST(CPostedCommandGuardTest, RefusedOrImpossiblePostsReportFalse) {
  CPostedCommandGuard guard;
  CLambdaCommand command;
  CRefusingInvoker refusing;
  EXPECT_FALSE(guard.Post(&refusing, &command));
  // The count shows that the post did reach the invoker, so the false result comes from the
  // refusal.
  EXPECT_EQ(1, refusing.GetRefusedCount());
  EXPECT_FALSE(guard.Post(nullptr, &command));
  CPumpedInvoker invoker;
  EXPECT_FALSE(guard.Post(&invoker, nullptr));
  // The null command was turned down without leaving an entry in the queue.
  EXPECT_EQ(0, invoker.GetQueuedCount());
}

}  // namespace
