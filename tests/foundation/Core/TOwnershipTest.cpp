/*
 * Checks a holder that keeps a pointer together with a flag saying whether it must delete the
 * object. Tracked objects raise a counter when destroyed, so each test can tell a deletion from an
 * object left alone. Replacing, clearing the flag and setting the same pointer again are the cases
 * where an object could be deleted twice or leaked. The cloning variant adds copying, where every
 * copy owns an object of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../Support/TestHelpers.h"
#include "Core/TOwnership.h"

using Vexa::Core::IDestroy;
using Vexa::Core::IVoid;
using Vexa::Core::TOwnership;
using Vexa::Core::TOwnershipWithClone;
using VexaTest::CLifeTracked;
using VexaTest::CScaleFunction;
using VexaTest::ITestFunction;

namespace {

// Runs a check from inside its destructor.
struct Probe : CLifeTracked {
  // May be left empty. It runs before the base destructor, so the counter has not yet been raised
  // for this object when the callback looks around.
  std::function<void()> onDestroy;
  explicit Probe(int* counter) : CLifeTracked(counter) {}
  ~Probe() override {
    if (onDestroy) onDestroy();
  }
};

TEST(TOwnershipTest, DestructionDeletesOnlyOwnedObjects) {
  for (int owned : {0, 1}) {
    int destroyed = 0;
    auto* object = new CLifeTracked(&destroyed);
    { TOwnership<CLifeTracked> holder(object, owned); }
    // The flag doubles as the expected number of deletions: 0 leaves the object to the test, 1
    // deletes it with the holder.
    EXPECT_EQ(owned, destroyed) << "owned " << owned;
    if (!owned) delete object;
  }
  { TOwnership<CLifeTracked> empty(nullptr, 1); }
}

TEST(TOwnershipTest, ReplacingDeletesAnOwnedPreviousObjectBeforeStoringTheNewOne) {
  int destroyed = 0;
  TOwnership<CLifeTracked> holder;
  auto* previous = new Probe(&destroyed);
  holder.Set(previous, 1);
  CLifeTracked next;
  const CLifeTracked* heldDuringDeletion = nullptr;
  // Set only after the holder has the object, so that it can record what the holder returns while
  // the deletion is under way. It must still be the previous pointer.
  previous->onDestroy = [&] { heldDuringDeletion = holder.Get(); };

  holder.Set(&next, 0);
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(previous, heldDuringDeletion);
  EXPECT_EQ(&next, holder.Get());
  EXPECT_EQ(0, holder.GetOwned());
}

TEST(TOwnershipTest, ReplacingANotOwnedObjectLeavesItAlive) {
  int destroyed = 0;
  CLifeTracked kept(&destroyed);
  TOwnership<CLifeTracked> holder(&kept, 0);
  // Both objects share one counter, so 0 here means that neither the replaced object nor the new
  // one has been deleted yet.
  holder.Set(new CLifeTracked(&destroyed), 1);
  EXPECT_EQ(0, destroyed);
}

TEST(TOwnershipTest, SettingTheHeldPointerAgainKeepsTheObject) {
  struct Case {
    int newFlag;
    int destroyedAtEnd;
  };
  const Case cases[] = {{1, 1}, {0, 0}};
  for (const Case& test : cases) {
    int destroyed = 0;
    auto* object = new CLifeTracked(&destroyed);
    {
      TOwnership<CLifeTracked> holder(object, 1);
      // Setting the held pointer again must only update the flag. Deleting the previous object
      // first would leave the holder with a dangling pointer to the same object.
      holder.Set(object, test.newFlag);
      EXPECT_EQ(0, destroyed) << "flag " << test.newFlag;
      EXPECT_EQ(object, holder.Get());
    }
    EXPECT_EQ(test.destroyedAtEnd, destroyed) << "flag " << test.newFlag;
    if (test.destroyedAtEnd == 0) delete object;
  }
}

TEST(TOwnershipTest, ClearingTheFlagHandsTheObjectOver) {
  int destroyed = 0;
  auto* object = new CLifeTracked(&destroyed);
  {
    TOwnership<CLifeTracked> holder(object, 1);
    // From here on the caller is responsible for the object, hence the explicit delete after the
    // block.
    holder.SetOwned(0);
  }
  EXPECT_EQ(0, destroyed);
  delete object;
}

TEST(TOwnershipTest, UntypedPointersAreTheHeldObject) {
  struct Other {
    virtual ~Other() = default;
    int pad = 0;
  };
  // Listing Other first moves the CLifeTracked part away from the start of the object. The untyped
  // pointers must match that part, not the address of the whole.
  struct Object : Other, CLifeTracked {};
  Object object;
  TOwnership<CLifeTracked> holder(&object, 0);
  IVoid& untyped = holder;
  EXPECT_EQ(static_cast<CLifeTracked*>(&object), untyped.GetPointer());
  EXPECT_EQ(static_cast<const CLifeTracked*>(&object), untyped.GetConstPointer());
}

TEST(TOwnershipTest, HolderDeletedThroughIDestroyDeletesItsObject) {
  int destroyed = 0;
  // The static type is only the interface, so the object is deleted only if the holder's
  // destructor is reached virtually.
  IDestroy* holder = new TOwnership<CLifeTracked>(new CLifeTracked(&destroyed), 1);
  delete holder;
  EXPECT_EQ(1, destroyed);
}

TEST(TOwnershipWithCloneTest, CopyOfEmptyHolderIsEmpty) {
  TOwnershipWithClone<const ITestFunction> source;
  TOwnershipWithClone<const ITestFunction> copy(source);
  EXPECT_EQ(nullptr, copy.Get());
}

TEST(TOwnershipWithCloneTest, CopyOwnsAnEqualButDistinctClone) {
  int destroyed = 0;
  CScaleFunction function(3.0f, &destroyed);
  {
    TOwnershipWithClone<const ITestFunction> source(&function, 0);
    {
      // Copying clones the function even though the source does not own its original. The clone
      // always belongs to the copy, so the flag is 1 here although the source has 0.
      TOwnershipWithClone<const ITestFunction> copy(source);
      ASSERT_NE(nullptr, copy.Get());
      EXPECT_NE(source.Get(), copy.Get());
      EXPECT_EQ(6.0f, copy->GetValue(2.0f));
      EXPECT_EQ(1, copy.GetOwned());
    }
    EXPECT_EQ(1, destroyed);  // the clone went with the copy
  }
  EXPECT_EQ(1, destroyed);  // the source did not own the original
}

TEST(TOwnershipWithCloneTest, AssignmentReplacesTheOwnedObjectWithAClone) {
  int destroyed = 0;
  TOwnershipWithClone<const ITestFunction> source(new CScaleFunction(2.0f, &destroyed), 1);
  TOwnershipWithClone<const ITestFunction> target(new CScaleFunction(5.0f, &destroyed), 1);
  // Deletes the function with factor 5 and clones the one with factor 2, so the input 2 now gives
  // 4 instead of 10.
  target = source;
  EXPECT_EQ(1, destroyed);  // target's previous function
  EXPECT_NE(source.Get(), target.Get());
  EXPECT_EQ(4.0f, target->GetValue(2.0f));
  // Assigning a holder to itself must not delete the function before it has been cloned or kept.
  target = target;
  EXPECT_EQ(4.0f, target->GetValue(2.0f));
}

}  // namespace
