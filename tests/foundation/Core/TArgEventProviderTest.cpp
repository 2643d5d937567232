/*
 * Checks how a provider passes one argument to its listeners: in registration order, without
 * copying a reference argument, and in nested passes that each carry their own value. The last two
 * tests change the provider from inside a running listener, first by releasing that listener and
 * then by deleting the provider itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Support/TestHelpers.h"
#include "Core/TArgEventProvider.h"

using Vexa::Core::TArgEventProvider;
using Vexa::Core::TIArgCommand;
using VexaTest::TLambdaArgCommand;

namespace {

TEST(TArgEventProviderTest, EachListenerGetsTheArgumentInRegistrationOrder) {
  std::vector<std::string> calls;
  TLambdaArgCommand<int> first([&](int value) { calls.push_back("first " + std::to_string(value)); });
  TLambdaArgCommand<int> second([&](int value) { calls.push_back("second " + std::to_string(value)); });
  TArgEventProvider<int> provider;
  provider.AddListener(&first);
  provider.AddListener(&second);

  provider.Notify(7);
  provider.Notify(-3);
  EXPECT_EQ((std::vector<std::string>{"first 7", "second 7", "first -3", "second -3"}), calls);
}

TEST(TArgEventProviderTest, ReferenceArgumentReachesListenersAsTheSameObject) {
  struct Point {
    int x;
  };
  Point point{1};
  // Addresses are stored instead of values, because a copied Point would compare equal in x but
  // sit elsewhere. The listener is registered twice and is expected twice.
  std::vector<const Point*> seen;
  TLambdaArgCommand<const Point&> listener([&](const Point& p) { seen.push_back(&p); });
  TArgEventProvider<const Point&> provider;
  provider.AddListener(&listener);
  provider.AddListener(&listener);

  provider.Notify(point);
  EXPECT_EQ((std::vector<const Point*>{&point, &point}), seen);
}

TEST(TArgEventProviderTest, NestedPassCarriesItsOwnArgumentAndSkipsRunningListener) {
  std::string log;
  TArgEventProvider<int> provider;
  TLambdaArgCommand<int> a([&](int value) { log += "a" + std::to_string(value); });
  TLambdaArgCommand<int> b([&](int value) {
    log += "b" + std::to_string(value);
    // The inner pass reaches a with 2 but skips b, whose call is still running, which gives
    // "a1b1a2". The test on value also prevents endless recursion should b be entered again.
    if (value == 1) provider.Notify(2);
  });
  provider.AddListener(&a);
  provider.AddListener(&b);

  provider.Notify(1);
  EXPECT_EQ("a1b1a2", log);
}

TEST(TArgEventProviderTest, ReleaseDuringPassIsSafeAndRemovesTheListener) {
  int destroyed = 0;
  struct Tracked : TLambdaArgCommand<int>, VexaTest::CLifeTracked {
    Tracked(int* counter, std::function<void(int)> body)
        : TLambdaArgCommand<int>(std::move(body)), CLifeTracked(counter) {}
  };
  std::string log;
  TArgEventProvider<int> provider;
  // Declared before the object is created because the lambda captures it by reference and reads it
  // only when called. ReleaseListener also sets it to null, which the last check relies on.
  TIArgCommand<int>* self = nullptr;
  self = new Tracked(&destroyed, [&](int) {
    log += "s";
    provider.ReleaseListener(self, true);
  });
  TLambdaArgCommand<int> after([&](int) { log += "a"; });
  provider.AddListener(self);
  provider.AddListener(&after);

  // The first pass logs "s" and then "a", as the release must not cut off later listeners. The
  // second logs only "a".
  provider.Notify(0);
  provider.Notify(0);
  EXPECT_EQ("saa", log);
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(nullptr, self);
}

TEST(TArgEventProviderTest, OwnerDestroyedDuringPassStopsThePass) {
  // Held by a raw pointer because the first listener deletes it in the middle of Notify. The
  // provider must not be used after that call, and no second delete may follow.
  auto* provider = new TArgEventProvider<int>;
  std::string log;
  TLambdaArgCommand<int> destroyer([&](int) {
    log += "d";
    delete provider;
  });
  TLambdaArgCommand<int> after([&](int) { log += "a"; });
  provider->AddListener(&destroyer);
  provider->AddListener(&after);

  provider->Notify(0);
  EXPECT_EQ("d", log);
}

}  // namespace
