/*
 * Covers commands that bind an object to one of its member functions, with and without arguments,
 * return values and const. The class hierarchies at the top check that a call through a base
 * member pointer still finds the right override and the right subobject. The remaining tests
 * connect commands to event providers, where it matters who releases a command and what happens
 * without a target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Support/TestHelpers.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"

using namespace Vexa::Core;

namespace {

struct Base {
  std::string log;
  virtual ~Base() = default;
  virtual void Act() { log += "Base"; }
  void Plain() { log += "Plain"; }
};

struct Derived : Base {
  void Act() override { log += "Derived"; }
};

// A diamond over a virtual base: calling a member of the virtual base must
// reach the one shared subobject, wherever the target pointer points.
struct Shared {
  int value = 0;
  virtual ~Shared() = default;
  virtual void Bump() { value += 1; }
  int Read() { return value; }
};
// The only override of Bump. Adding 10 instead of 1 makes the final value show which version ran.
struct Left : virtual Shared {
  int leftPad = 0;
  void Bump() override { value += 10; }
};
struct Right : virtual Shared {
  int rightPad = 0;
};
// Holds a single Shared, reached through both Left and Right. Left's Bump is the final override
// for the whole object, even when the call arrives through Right.
struct Diamond : Left, Right {
  int own = 0;
  void Touch() { own += 1; }
};

TEST(TCommandTest, VirtualMemberCallsMostDerivedOverride) {
  Derived target;
  std::unique_ptr<ICommand> command(MakeCommand(&target, &Base::Act));
  command->Execute();
  // The static type is Base, but the bound member is virtual, so this must log "Derived" just like
  // the command from MakeCommand.
  TCommand<Base> direct(&target, &Base::Act);
  direct.Execute();
  EXPECT_EQ("DerivedDerived", target.log);
}

TEST(TCommandTest, MembersOfVirtualBaseReachTheSharedSubobject) {
  Diamond target;
  std::unique_ptr<ICommand> bump(MakeCommand(&target, &Diamond::Bump));  // declared in Left
  std::unique_ptr<ICommand> touch(MakeCommand(&target, &Diamond::Touch));
  // Starting from Right means the conversion to Shared has to go through the virtual base. The
  // call must then still land in Left::Bump, so two bumps of 10 give 20.
  Right* viaRight = &target;
  TCommand<Shared> bumpViaShared(viaRight, &Shared::Bump);

  bump->Execute();
  touch->Execute();
  bumpViaShared.Execute();

  EXPECT_EQ(20, target.value);
  EXPECT_EQ(1, target.own);
  TReturnCommand<Shared, int> read(&target, &Shared::Read);
  EXPECT_EQ(20, read.Execute());
}

TEST(TCommandTest, ConstCommandOnNotifyForwardsOnePassToAnotherProvider) {
  CEventProvider source;
  CEventProvider forwarded;
  int runs = 0;
  VexaTest::CLambdaCommand listener([&runs] { ++runs; });
  forwarded.AddListener(&listener);
  // The relay is itself a listener of source, so one Notify on source causes exactly one on
  // forwarded. It binds the interface's Notify as a const member.
  TConstCommand<INotify> relay(&forwarded, &INotify::Notify);
  source.AddListener(&relay);

  source.Notify();
  source.Notify();
  EXPECT_EQ(2, runs);
}

TEST(TCommandTest, ArgumentCommandsPassTheirArgument) {
  struct Target {
    int sum = 0;
    void Add(int value) { sum += value; }
    void Double(int& value) const { value *= 2; }
    bool IsAbove(int value) { return sum > value; }
    int Total() { return sum; }
  };
  Target target;
  TArgCommand<Target, int> add(&target, &Target::Add);
  add.Execute(5);
  add.Execute(-2);
  EXPECT_EQ(3, target.sum);

  int referred = 4;
  // An int& argument must be passed through without a copy, otherwise the doubling from 4 to 8
  // would be lost to the caller.
  TConstArgCommand<Target, int&> twice(&target, &Target::Double);
  twice.Execute(referred);
  EXPECT_EQ(8, referred);

  TArgReturnCommand<Target, bool, int> above(&target, &Target::IsAbove);
  // The sum is 3 at this point, so it is above 2 but not above 3.
  EXPECT_TRUE(above.Execute(2));
  EXPECT_FALSE(above.Execute(3));
  TReturnCommand<Target, int> total(&target, &Target::Total);
  EXPECT_EQ(3, total.Execute());
}

TEST(TCommandTest, MakeCommandBindsConstMemberFunctions) {
  struct Counter {
    mutable int reads = 0;
    void Read() const { ++reads; }
  };
  const Counter counter;
  std::unique_ptr<ICommand> command(MakeCommand(&counter, &Counter::Read));
  command->Execute();
  EXPECT_EQ(1, counter.reads);
}

TEST(TCommandTest, ListenWithCommandRegistersACommandTheCallerReleases) {
  Derived target;
  CEventProvider provider;
  ICommand* command = ListenWithCommand(&target, &Base::Plain, provider);
  ASSERT_NE(nullptr, command);
  provider.Notify();
  EXPECT_EQ("Plain", target.log);

  // Passing true destroys the command as well as unlinking it, and the caller's pointer is set to
  // null so that it cannot dangle. The log staying at one "Plain" shows that the second Notify
  // reaches nothing.
  provider.ReleaseListener(command, true);
  EXPECT_EQ(nullptr, command);
  provider.Notify();
  EXPECT_EQ("Plain", target.log);
}

TEST(TCommandTest, ListenWithCommandOnNullTargetRegistersNothing) {
  // Counts registrations, because a null result alone would not prove that nothing was added to
  // the provider.
  struct Recording : CEventProvider {
    int appended = 0;
    void AppendListener(ICommand* listener) override {
      ++appended;
      CEventProvider::AppendListener(listener);
    }
  };
  Recording provider;
  Derived* none = nullptr;
  EXPECT_EQ(nullptr, ListenWithCommand(none, &Base::Act, provider));
  EXPECT_EQ(0, provider.appended);
  provider.Notify();
}

}  // namespace
