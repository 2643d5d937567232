/*
 * Checks how an event provider keeps its listener list and walks it when notifying. Listeners run
 * in registration order, and the provider does not own them: they are deleted only through a
 * release that asks for it. Most tests change things while a pass is running, by notifying again,
 * adding or removing listeners, or deleting the provider itself. Each listener appends a letter to
 * a shared log, so the log string is the exact call order and the expected value can be traced by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Support/TestHelpers.h"
#include "Core/CEventProvider.h"

using Vexa::Core::CEventProvider;
using Vexa::Core::ICommand;
using VexaTest::CLambdaCommand;
using VexaTest::CTrackedCommand;

namespace {

// Listeners that append their name to a shared log.
struct LoggingListeners {
  std::string log;
  // The lambdas capture this, so they write to the log of the object they were built in; a copied
  // object would still write to the original's log.
  CLambdaCommand a{[this] { log += "A"; }};
  CLambdaCommand b{[this] { log += "B"; }};
  CLambdaCommand c{[this] { log += "C"; }};
};

TEST(CEventProviderTest, ListenersRunOncePerPassInRegistrationOrder) {
  struct Case {
    const char* order;
    const char* expected;
  };
  // "BB" registers one listener twice. Duplicates are kept as separate entries, so it runs twice
  // in a pass.
  const Case cases[] = {{"", ""}, {"A", "A"}, {"ABC", "ABC"}, {"CAB", "CAB"}, {"BB", "BB"}};
  for (const Case& test : cases) {
    LoggingListeners listeners;
    CEventProvider provider;
    for (const char* name = test.order; *name; ++name)
      provider.AddListener(*name == 'A' ? &listeners.a : *name == 'B' ? &listeners.b : &listeners.c);
    provider.Notify();
    EXPECT_EQ(test.expected, listeners.log) << "order " << test.order;
    provider.Notify();
    // The second pass gives the same sequence again, so running a listener does not use up its
    // entry.
    EXPECT_EQ(std::string(test.expected) + test.expected, listeners.log) << "order " << test.order;
  }
}

TEST(CEventProviderTest, AddListenerGoesThroughOverriddenAppendListener) {
  struct CountingProvider : CEventProvider {
    int appended = 0;
    void AppendListener(ICommand* listener) override {
      ++appended;
      CEventProvider::AppendListener(listener);
    }
  };
  CountingProvider provider;
  CLambdaCommand listener;
  // The call goes through the interface, so it also shows that AddListener reaches the override by
  // virtual dispatch. A provider that wants to see each registration can override AppendListener
  // alone.
  Vexa::Core::IEventProvider& registration = provider;
  registration.AddListener(&listener);
  EXPECT_EQ(1, provider.appended);
}

TEST(CEventProviderTest, OneRemoveDropsEveryEntryOfADuplicatedListener) {
  LoggingListeners listeners;
  CEventProvider provider;
  provider.AddListener(&listeners.a);
  provider.AddListener(&listeners.b);
  provider.AddListener(&listeners.a);
  provider.Notify();
  EXPECT_EQ("ABA", listeners.log);

  provider.RemoveListener(&listeners.a);
  listeners.log.clear();
  provider.Notify();
  EXPECT_EQ("B", listeners.log);
}

TEST(CEventProviderTest, RemovingAnUnregisteredListenerChangesNothing) {
  LoggingListeners listeners;
  CEventProvider provider;
  provider.AddListener(&listeners.a);
  provider.RemoveListener(&listeners.b);
  // Null is accepted and matches no entry.
  provider.RemoveListener(nullptr);
  provider.Notify();
  EXPECT_EQ("A", listeners.log);
}

TEST(CEventProviderTest, ReleaseRemovesEntriesAndDeletesOnlyWhenAsked) {
  for (bool destroy : {false, true}) {
    int destroyed = 0;
    int runs = 0;
    ICommand* tracked = new CTrackedCommand(&destroyed, [&runs] { ++runs; });
    ICommand* variable = tracked;
    CEventProvider provider;
    provider.AddListener(variable);
    // Two entries for one listener: the release below must remove both but delete the object just
    // once.
    provider.AddListener(variable);

    provider.ReleaseListener(variable, destroy);
    provider.Notify();

    EXPECT_EQ(0, runs) << "destroy " << destroy;
    EXPECT_EQ(destroy ? 1 : 0, destroyed) << "destroy " << destroy;
    // The variable is passed by reference and set to null only when the object was deleted.
    // Otherwise it still points to the live command.
    EXPECT_EQ(destroy ? nullptr : tracked, variable) << "destroy " << destroy;

    // Releasing again: a nulled variable does nothing, a kept one is deleted now.
    provider.ReleaseListener(variable, true);
    EXPECT_EQ(1, destroyed) << "destroy " << destroy;
    EXPECT_EQ(nullptr, variable);
  }
}

TEST(CEventProviderTest, NestedPassSkipsRunningListenerAndCallsTheOthers) {
  LoggingListeners listeners;
  CEventProvider provider;
  // Limits the nesting to one level, so the expected log stays short.
  bool fired = false;
  listeners.b.SetBody([&] {
    listeners.log += "B";
    if (!fired) {
      fired = true;
      provider.Notify();
    }
  });
  provider.AddListener(&listeners.a);
  provider.AddListener(&listeners.b);
  provider.AddListener(&listeners.c);

  provider.Notify();
  // The outer pass is inside B: the nested pass calls A and C, skipping B;
  // the outer pass then goes on with C.
  EXPECT_EQ("ABACC", listeners.log);
}

TEST(CEventProviderTest, NestedPassReachesSecondEntryOfARunningListener) {
  std::string log;
  CEventProvider provider;
  // Tags each run with its nesting level and keeps a nested run from notifying again. T0 T1 is the
  // first entry and its nested pass, and the second T0 T1 is the outer pass reaching the second
  // entry.
  int depth = 0;
  CLambdaCommand twice;
  twice.SetBody([&] {
    log += "T" + std::to_string(depth);
    if (depth == 0) {
      ++depth;
      provider.Notify();
      --depth;
    }
  });
  provider.AddListener(&twice);
  provider.AddListener(&twice);

  provider.Notify();
  // Busy flags belong to entries: the pass fired from entry 1 calls entry 2,
  // the pass fired from entry 2 calls entry 1.
  EXPECT_EQ("T0T1T0T1", log);
}

TEST(CEventProviderTest, ListenerAppendedDuringPassRunsLaterInThatPass) {
  LoggingListeners listeners;
  CEventProvider provider;
  // Appends once only; otherwise a later pass would add C again.
  bool appended = false;
  listeners.a.SetBody([&] {
    listeners.log += "A";
    if (!appended) {
      appended = true;
      provider.AppendListener(&listeners.c);
    }
  });
  provider.AddListener(&listeners.a);
  provider.AddListener(&listeners.b);

  provider.Notify();
  // The walk must notice that the list grew from 2 to 3 entries while A was running. A count taken
  // at the start of the pass would give "AB".
  EXPECT_EQ("ABC", listeners.log);
}

// A listener may drop its own entry while it runs, and in the destroy case also delete itself. The
// provider must then move on without touching that command again.
TEST(CEventProviderTest, ListenerMayRemoveItselfDuringPass) {
  enum class How { Remove, ReleaseKeep, ReleaseDestroy };
  for (How how : {How::Remove, How::ReleaseKeep, How::ReleaseDestroy}) {
    LoggingListeners listeners;
    CEventProvider provider;
    int destroyed = 0;
    // Declared before the command exists so that the body can capture the variable by reference
    // and read the address assigned afterwards.
    ICommand* self = nullptr;
    self = new CTrackedCommand(&destroyed, [&] {
      listeners.log += "S";
      if (how == How::Remove)
        provider.RemoveListener(self);
      else
        provider.ReleaseListener(self, how == How::ReleaseDestroy);
    });
    // A second copy of the address, since the release may set self to null. It is used for the
    // cleanup below only when the pass did not delete the command.
    ICommand* keep = self;
    provider.AddListener(&listeners.a);
    provider.AddListener(self);
    provider.AddListener(&listeners.b);

    provider.Notify();
    provider.Notify();

    // The first pass gives A, S and B: removing the running entry must not make the walk skip B.
    // The second pass gives only A and B.
    EXPECT_EQ("ASBAB", listeners.log) << static_cast<int>(how);
    EXPECT_EQ(how == How::ReleaseDestroy ? 1 : 0, destroyed) << static_cast<int>(how);
    if (how != How::ReleaseDestroy) delete keep;
  }
}

TEST(CEventProviderTest, EntryRemovedDuringPassIsSkippedFromThenOn) {
  struct Case {
    const char* name;
    char removed;          // removed by B
    const char* expected;  // two passes
  };
  // Removing C while B runs keeps it out of the current pass too, so both passes give "AB".
  // Removing A must not shift the walk past C: the first pass gives "ABC" and the second "BC".
  const Case cases[] = {
      {"later listener", 'C', "ABAB"},
      {"earlier listener", 'A', "ABCBC"},
  };
  for (const Case& test : cases) {
    LoggingListeners listeners;
    CEventProvider provider;
    ICommand* removed = test.removed == 'A' ? &listeners.a : &listeners.c;
    listeners.b.SetBody([&] {
      listeners.log += "B";
      provider.RemoveListener(removed);
    });
    provider.AddListener(&listeners.a);
    provider.AddListener(&listeners.b);
    provider.AddListener(&listeners.c);

    provider.Notify();
    provider.Notify();
    EXPECT_EQ(test.expected, listeners.log) << test.name;
  }
}

// A notifies from inside its own run, and the nested pass skips A and runs B, which removes A
// while A is still on the stack. The outer pass then continues with B, giving "ABB". B's second
// removal finds nothing and does no harm.
TEST(CEventProviderTest, ListenerRunningInOuterPassMayBeRemovedByNestedPass) {
  LoggingListeners listeners;
  CEventProvider provider;
  bool fired = false;
  listeners.a.SetBody([&] {
    listeners.log += "A";
    if (!fired) {
      fired = true;
      provider.Notify();
    }
  });
  listeners.b.SetBody([&] {
    listeners.log += "B";
    provider.RemoveListener(&listeners.a);
  });
  provider.AddListener(&listeners.a);
  provider.AddListener(&listeners.b);

  provider.Notify();
  EXPECT_EQ("ABB", listeners.log);
  listeners.log.clear();
  provider.Notify();
  EXPECT_EQ("B", listeners.log);
}

TEST(CEventProviderTest, OwnerDestroyedDuringPassStopsThePass) {
  struct Owner {
    CEventProvider changed;
  };
  // Without nesting one pass is active when the owner is deleted. With nesting there are two, and
  // both must learn that the provider is gone.
  for (bool nested : {false, true}) {
    LoggingListeners listeners;
    // Allocated on the heap so that B can delete it, provider included, in the middle of a pass.
    // The listeners live outside the owner and survive it.
    Owner* owner = new Owner;
    bool fired = false;
    listeners.a.SetBody([&] {
      listeners.log += "A";
      if (nested && !fired) {
        fired = true;
        owner->changed.Notify();
      }
    });
    listeners.b.SetBody([&] {
      listeners.log += "B";
      delete owner;
    });
    owner->changed.AddListener(&listeners.a);
    owner->changed.AddListener(&listeners.b);
    owner->changed.AddListener(&listeners.c);

    // After B returns the provider no longer exists, so the walk must stop without reading any of
    // its members. A log with C in it would mean the walk went on.
    owner->changed.Notify();
    // The nested pass skips A, destroys the owner in B; neither pass goes on.
    EXPECT_EQ("AB", listeners.log) << "nested " << nested;
  }
}

TEST(CEventProviderTest, DestroyingProviderLeavesListenersAlive) {
  int destroyed = 0;
  int runs = 0;
  CTrackedCommand listener(&destroyed, [&runs] { ++runs; });
  {
    CEventProvider provider;
    provider.AddListener(&listener);
    provider.Notify();
  }
  EXPECT_EQ(0, destroyed);
  listener.Execute();
  // One run comes from the pass and one from the direct call after the provider is gone.
  EXPECT_EQ(2, runs);
}

TEST(CEventProviderTest, CopiedOwnerStartsWithoutListeners) {
  LoggingListeners listeners;
  CEventProvider original;
  original.AddListener(&listeners.a);
  // A listener subscribed to one object, not to its copies, so the copy starts with an empty list.
  CEventProvider copy(original);
  copy.Notify();
  EXPECT_EQ("", listeners.log);

  CEventProvider assigned;
  assigned.AddListener(&listeners.b);
  // Assignment leaves both lists alone: the target keeps B and does not take over A from the
  // original.
  assigned = original;
  assigned.Notify();
  EXPECT_EQ("B", listeners.log);
}

}  // namespace
