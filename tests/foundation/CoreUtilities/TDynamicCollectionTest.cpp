/*
 * Checks a resizable collection that stores concrete elements and presents them through an
 * interface. Dirty flags serve as the element state: a helper reads them through the interface
 * into a vector of bools, so collections with different storage can be compared with one expected
 * list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/CDirty.h"
#include "CoreUtilities/TCollection.h"
#include "CoreUtilities/TDynamicCollection.h"

using Vexa::Core::CDirty;
using Vexa::Core::IDirty;
using Vexa::CoreUtilities::TCollection;
using Vexa::CoreUtilities::TDynamicCollection;

namespace {

using Dirties = TDynamicCollection<CDirty, IDirty>;
using NCDirties = TDynamicCollection<CDirty, IDirty, Vexa::Containers::TIVector<IDirty>,
                                     Vexa::Core::TNCDynamicVector<CDirty>>;

std::vector<bool> States(const Vexa::Containers::TIConstVector<IDirty>& vector) {
  std::vector<bool> states;
  for (int i = 0; i < vector.GetCount(); ++i) states.push_back(vector.GetAt(i)->IsDirty());
  return states;
}

TEST(TDynamicCollectionTest, PresentsItsElementsThroughTheInterface) {
  Dirties collection(3);
  EXPECT_EQ((std::vector<bool>{false, false, false}), States(collection));
  collection.GetVector()[1].SetDirty();
  // Both ways of access must lead to the same element; the cast makes the pointers comparable as
  // interface pointers.
  EXPECT_EQ(static_cast<IDirty*>(&collection.GetVector()[1]), collection.GetAt(1));
  EXPECT_EQ((std::vector<bool>{false, true, false}), States(collection));
}

TEST(TDynamicCollectionTest, CopyFromTakesCountAndStatesOfAnyVector) {
  struct Case {
    int initialCount;
    std::vector<bool> source;
  };
  // The target has to grow from 0 to 3, shrink from 5 to 2 and become empty from 2.
  const Case cases[] = {
      {0, {true, false, true}},
      {5, {false, true}},
      {2, {}},
  };
  for (const Case& test : cases) {
    // The source is another collection type, so the copy can rely only on the interface they
    // share.
    TCollection<CDirty, IDirty> source(static_cast<int>(test.source.size()));
    for (int i = 0; i < source.GetCount(); ++i)
      if (test.source[i]) source.GetItem(i)->SetDirty();

    Dirties copying(test.initialCount);
    copying.CopyFrom(source);
    EXPECT_EQ(test.source, States(copying)) << "from " << test.initialCount;

    NCDirties nonCopying(test.initialCount);
    // Same copy through assignment, with the other vector type as storage.
    nonCopying = source;
    EXPECT_EQ(test.source, States(nonCopying)) << "from " << test.initialCount;
  }
}

TEST(TDynamicCollectionTest, CopiesAreIndependent) {
  Dirties original(2);
  Dirties copy(original);
  // Only the copy's first element changes; shared storage would make the original dirty as well.
  copy.GetVector()[0].SetDirty();
  EXPECT_FALSE(original.GetAt(0)->IsDirty());
  original = copy;
  EXPECT_TRUE(original.GetAt(0)->IsDirty());
}

}  // namespace
