/*
 * Checks a fixed-size collection that owns its items and shows them through an interface. Items
 * are either default-constructed or copied from an array, and they report their destruction to a
 * counter, which reveals who deletes what and when.
 */
#include <gtest/gtest.h>

#include "../Support/TestHelpers.h"
#include "CoreUtilities/TCollection.h"

using Vexa::CoreUtilities::TCollection;

namespace {

struct IInfo {
  virtual ~IInfo() = default;
  virtual int GetId() const = 0;
};

// Default items carry id -1; every item reports its destruction.
struct CInfo : IInfo, VexaTest::CLifeTracked {
  int id = -1;
  // The collection default-constructs its items and cannot pass them a counter, so that
  // constructor takes it from here.
  static int* s_pDestroyed;
  CInfo() : CLifeTracked(s_pDestroyed) {}
  CInfo(int i, int* counter) : CLifeTracked(counter), id(i) {}
  int GetId() const override { return id; }
};
int* CInfo::s_pDestroyed = nullptr;

TEST(TCollectionTest, ItemsAreDefaultWithoutArrayAndDeletedWithTheCollection) {
  int destroyed = 0;
  // Has to be set before the collection is built, because each item picks up the pointer in its
  // constructor.
  CInfo::s_pDestroyed = &destroyed;
  {
    TCollection<CInfo, IInfo> collection(2);
    ASSERT_EQ(2, collection.GetCount());
    EXPECT_EQ(-1, collection.GetAt(0)->GetId());
    EXPECT_EQ(-1, collection.GetAt(1)->GetId());
    EXPECT_NE(collection.GetAt(0), collection.GetAt(1));
  }
  EXPECT_EQ(2, destroyed);
  // The counter is a local, so the static pointer must not outlive the test.
  CInfo::s_pDestroyed = nullptr;
}

TEST(TCollectionTest, ItemsAreCopiesOfTheGivenArray) {
  int arrayDestroyed = 0;
  const CInfo items[] = {{4, &arrayDestroyed}, {7, &arrayDestroyed}};
  {
    TCollection<CInfo, IInfo> collection(2, items);
    const TCollection<CInfo, IInfo>& view = collection;
    EXPECT_EQ(4, view.GetAt(0)->GetId());
    EXPECT_EQ(7, view.GetAt(1)->GetId());
    EXPECT_NE(static_cast<const IInfo*>(&items[0]), view.GetAt(0));
    collection.GetItem(0)->id = 40;
    // The change to 40 went to the collection's copy, so the array still holds 4.
    EXPECT_EQ(4, items[0].id);
  }
  EXPECT_EQ(2, arrayDestroyed);  // the copies share the array's counter
}

TEST(TCollectionTest, EmptyCollectionHasNoItems) {
  TCollection<CInfo, IInfo> collection(0);
  EXPECT_EQ(0, collection.GetCount());
}

}  // namespace
