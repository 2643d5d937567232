/*
 * Checks that a mux joins two vectors into one index range, the first vector's elements followed
 * by the second's, and holds no elements itself. The tests compare element addresses rather than
 * values, so a mux that returned copies would fail. They cover empty sides, swapping the order,
 * resizing a vector after the mux is built, and changing an element through the mux.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Containers/TVectorMux.h"
#include "Core/CDirty.h"
#include "CoreUtilities/TDynamicCollection.h"

using Vexa::Containers::TConstVectorMux;
using Vexa::Containers::TIVector;
using Vexa::Containers::TVectorMux;
using Vexa::Core::CDirty;
using Vexa::Core::IDirty;

namespace {

using Dirties = Vexa::CoreUtilities::TDynamicCollection<CDirty, IDirty>;

// Reads through the read-only interface, so it exercises the const GetAt of whatever vector it is
// given.
std::vector<const IDirty*> ReadAll(const Vexa::Containers::TIConstVector<IDirty>& vector) {
  std::vector<const IDirty*> elements;
  for (int i = 0; i < vector.GetCount(); ++i) elements.push_back(vector.GetAt(i));
  return elements;
}

std::vector<const IDirty*> Elements(const Dirties& first, const Dirties& second) {
  std::vector<const IDirty*> elements = ReadAll(first);
  for (const IDirty* element : ReadAll(second)) elements.push_back(element);
  return elements;
}

TEST(TVectorMuxTest, ReadsTheFirstVectorThenTheSecond) {
  struct Case {
    int firstCount;
    int secondCount;
  };
  // The empty sides matter: with {0, 3} index 0 must already fall in the second vector, and with
  // {0, 0} there is no valid index at all.
  const Case cases[] = {{2, 3}, {0, 3}, {2, 0}, {0, 0}};
  for (const Case& test : cases) {
    Dirties first(test.firstCount);
    Dirties second(test.secondCount);
    TVectorMux<IDirty> mux(first, second);
    const TConstVectorMux<IDirty, TIVector<IDirty>> constMux(first, second);

    EXPECT_EQ(test.firstCount + test.secondCount, mux.GetCount());
    EXPECT_EQ(Elements(first, second), ReadAll(mux));
    EXPECT_EQ(Elements(first, second), ReadAll(constMux));
    // ReadAll used const access. Here the non-const mux picks its mutable GetAt, which must reach
    // the same elements.
    for (int i = 0; i < mux.GetCount(); ++i)
      EXPECT_EQ(ReadAll(mux)[i], mux.GetAt(i)) << "mutable access at " << i;
  }
}

TEST(TVectorMuxTest, SwapReadsTheFormerSecondVectorFirst) {
  Dirties first(2);
  Dirties second(3);
  TVectorMux<IDirty> mux(first, second);
  // With two elements in the first vector, index 2 is the start of the second.
  EXPECT_EQ(second.GetAt(0), mux.GetAt(2));

  mux.Swap();
  EXPECT_EQ(5, mux.GetCount());
  // The const reference selects the const GetAt, so both access paths are checked after the swap.
  const TVectorMux<IDirty>& constView = mux;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(second.GetAt(i), mux.GetAt(i)) << i;
    EXPECT_EQ(second.GetAt(i), constView.GetAt(i)) << i;
  }
  // The former second vector now fills 0 to 2, which puts the first vector's start at 3.
  EXPECT_EQ(first.GetAt(0), mux.GetAt(3));
}

TEST(TVectorMuxTest, CountFollowsTheVectorsOnEveryCall) {
  Dirties first(1);
  Dirties second(1);
  TVectorMux<IDirty> mux(first, second);
  // Growing the first vector from 1 to 3 moves the boundary: the second vector's only element goes
  // from index 1 to index 3. A boundary stored at construction would fail here.
  first.GetVector().SetSize(3, false);
  EXPECT_EQ(4, mux.GetCount());
  EXPECT_EQ(second.GetAt(0), mux.GetAt(3));
}

TEST(TVectorMuxTest, MutableAccessReachesTheUnderlyingElement) {
  Dirties first(1);
  Dirties second(2);
  TVectorMux<IDirty> mux(first, second);
  second.GetVector()[1].SetDirty();
  EXPECT_TRUE(mux.GetAt(2)->IsDirty());
  mux.GetAt(2)->ClearDirty();
  EXPECT_FALSE(second.GetAt(1)->IsDirty());
}

}  // namespace
