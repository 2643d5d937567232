/*
 * Checks that executing an async command only queues a call in its invoker, and that the bound
 * member runs later on whichever thread serves the queue. Editor records the id of the thread it
 * runs on, which tells posting from running. The fake queue has no lock, so posting has to be
 * finished before another thread serves it.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "System/TAsyncCommand.h"

using Vexa::Core::ICommand;
using Vexa::System::IThreadInvoker;
using Vexa::System::TAsyncCommand;

namespace {

// Queues posted commands until a thread serves them.
class CFakeInvoker : public IThreadInvoker {
 public:
  std::vector<std::pair<ICommand*, bool>> posted;

  bool Invoke(ICommand* command, bool owned) override {
    command->Execute();
    if (owned) delete command;
    return true;
  }

  bool PostInvoke(ICommand* command, bool owned) override {
    posted.emplace_back(command, owned);
    return true;
  }

  void Serve() {
    for (auto& entry : posted) {
      entry.first->Execute();
      if (entry.second) delete entry.first;
    }
    posted.clear();
  }
};

struct Editor {
  std::vector<std::thread::id> ranOn;
  void Save() { ranOn.push_back(std::this_thread::get_id()); }
};

TEST(TAsyncCommandTest, EachExecutionPostsOneUnownedCallAndReturnsAtOnce) {
  CFakeInvoker invoker;
  Editor editor;
  TAsyncCommand<Editor> command(&invoker, &editor, &Editor::Save);
  ICommand& asCommand = command;
  asCommand.Execute();
  asCommand.Execute();

  EXPECT_TRUE(editor.ranOn.empty());
  ASSERT_EQ(2u, invoker.posted.size());
  // Both entries hold the same pointer, so posting them as owned would make Serve delete it twice.
  EXPECT_FALSE(invoker.posted[0].second);
  EXPECT_EQ(invoker.posted[0].first, invoker.posted[1].first);
  // What is posted is a separate inner command; posting the outer one would only post again when
  // served.
  EXPECT_NE(&asCommand, invoker.posted[0].first);
}

TEST(TAsyncCommandTest, BoundMemberRunsOnTheThreadThatServesTheInvoker) {
  CFakeInvoker invoker;
  Editor editor;
  TAsyncCommand<Editor> command(&invoker, &editor, &Editor::Save);
  command.Execute();

  std::thread::id server;
  std::thread serving([&] {
    server = std::this_thread::get_id();
    invoker.Serve();
  });
  // The join also makes the writes to server and ranOn visible here, so they can be read without a
  // lock.
  serving.join();

  ASSERT_EQ(1u, editor.ranOn.size());
  EXPECT_EQ(server, editor.ranOn[0]);
  EXPECT_NE(std::this_thread::get_id(), editor.ranOn[0]);
}

}  // namespace
