#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../Support/TestHelpers.h"
#include "CManualTimerProvider.h"
#include "CPumpedInvoker.h"
#include "System/CMessageLoop.h"
#include "System/CThreadedTimer.h"
#include "System/CTimerSerializer.h"
#include "System/CTimerWithThreadSynchronization.h"

using Vexa::Core::ICommand;
using Vexa::System::ITimerProvider;
using VexaTest::CManualTimerProvider;
using VexaTest::CPumpedInvoker;
using VexaTest::CTrackedCommand;

namespace {

// Every timer provider of the framework, over stand-ins where it needs them.
struct SProviderKind {
  const char* name;
  // The provider may be given the addresses of the two arguments, so they must outlive it; a
  // factory ignores the ones its provider does not need.
  std::function<std::shared_ptr<ITimerProvider>(CManualTimerProvider&, CPumpedInvoker&)> make;
};

TEST(TimerProviderRemovalTest, RemoveWithDestroyDeletesTheCommandAndNullsThePointer) {
  const SProviderKind kinds[] = {
      {"serializer", [](CManualTimerProvider& base,
                        CPumpedInvoker&) { return std::make_shared<Vexa::System::CTimerSerializer>(&base); }},
      {"message loop",
       [](CManualTimerProvider&, CPumpedInvoker&) { return std::make_shared<Vexa::System::CMessageLoop>(); }},
      {"synchronized timer",
       [](CManualTimerProvider& base, CPumpedInvoker& invoker) {
         return std::make_shared<Vexa::System::CTimerWithThreadSynchronization>(&base, &invoker);
       }},
      {"threaded timer",
       [](CManualTimerProvider&, CPumpedInvoker& invoker) {
         return std::make_shared<Vexa::System::CThreadedTimer>(&invoker);
       }},
  };
  for (const SProviderKind& kind : kinds) {
    // Declared before the provider, so they are destroyed after it on each pass.
    CManualTimerProvider base;
    CPumpedInvoker invoker;
    std::shared_ptr<ITimerProvider> provider = kind.make(base, invoker);
    int destroyed = 0;
    ICommand* registered = new CTrackedCommand(&destroyed);
    ICommand* kept = new CTrackedCommand(&destroyed);
    provider->AddTimer(100, registered);
    provider->AddTimer(100, kept);
    provider->RemoveTimer(registered, true);
    EXPECT_EQ(nullptr, registered) << kind.name;
    // Exactly one deletion: the other command, registered with the same interval, must survive.
    EXPECT_EQ(1, destroyed) << kind.name;

    // RemoveTimer can change the pointer passed to it, so a copy is needed to prove that this one
    // stayed the same.
    ICommand* keptPointer = kept;
    provider->RemoveTimer(kept, false);
    EXPECT_EQ(keptPointer, kept) << kind.name;
    EXPECT_EQ(1, destroyed) << kind.name;
    // Removal without destroy leaves ownership with the test, which has to delete the command
    // itself.
    delete kept;
  }
}

}  // namespace
