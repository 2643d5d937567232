/*
 * Binds a target, a member function and an argument into a command that runs without parameters,
 * and checks when the argument is read. The argument type decides this: a value is captured at
 * construction, a reference is followed on each execution.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"

using namespace Vexa::Core;

namespace {

struct Target {
  std::vector<int> received;
  void Take(int value) { received.push_back(value); }
  void Inspect(const int& value) const { seen.push_back(value); }
  mutable std::vector<int> seen;
};

TEST(TArgCommandWrapperTest, EveryExecutionPassesTheStoredValue) {
  Target target;
  int argument = 42;
  TArgCommandWrapper<TArgCommand<Target, int>> wrapper(&target, &Target::Take, argument);
  argument = 0;  // a value argument was copied
  ICommand& command = wrapper;
  command.Execute();
  command.Execute();
  EXPECT_EQ((std::vector<int>{42, 42}), target.received);
}

TEST(TArgCommandWrapperTest, ReferenceArgumentIsReadAtExecution) {
  const Target target;
  int argument = 1;
  // With const int& as argument type the wrapper refers to the local variable, which must outlive
  // it.
  TArgCommandWrapper<TConstArgCommand<Target, const int&>> wrapper(&target, &Target::Inspect, argument);
  wrapper.Execute();
  argument = 2;
  wrapper.Execute();
  EXPECT_EQ((std::vector<int>{1, 2}), target.seen);
}

}  // namespace
