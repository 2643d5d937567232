/*
 * Checks the helper that wraps an object and a member function in a command and subscribes it to
 * an event. The caller receives the command and is responsible for releasing it.
 */
#include <gtest/gtest.h>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"

using Vexa::Core::CEventProvider;
using Vexa::Core::ConnectCommand;
using Vexa::Core::ICommand;

namespace {

struct Dialog {
  int accepted = 0;
  void OnOk() { ++accepted; }
};

TEST(ConnectCommandTest, AppendsACommandThatTheCallerKeeps) {
  Dialog dialog;
  CEventProvider clicked;
  ICommand* command = ConnectCommand(&dialog, &Dialog::OnOk, clicked);
  ASSERT_NE(nullptr, command);
  clicked.Notify();
  command->Execute();
  // One call came through the event and one from running the returned command directly.
  EXPECT_EQ(2, dialog.accepted);
  // Removes the subscription and deletes the command in one step, so the next pass leaves the
  // count at 2.
  clicked.ReleaseListener(command, true);
  clicked.Notify();
  EXPECT_EQ(2, dialog.accepted);
}

TEST(ConnectCommandTest, NullObjectGivesNullAndSubscribesNothing) {
  struct Recording : CEventProvider {
    int appended = 0;
    void AppendListener(ICommand* listener) override {
      ++appended;
      CEventProvider::AppendListener(listener);
    }
  };
  Recording clicked;
  Dialog* none = nullptr;
  // The typed null pointer lets the template deduce the class, which a bare nullptr would not.
  EXPECT_EQ(nullptr, ConnectCommand(none, &Dialog::OnOk, clicked));
  EXPECT_EQ(0, clicked.appended);
}

}  // namespace
