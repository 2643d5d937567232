/*
 * Checks a growable array whose capacity is chosen by a growth policy and whose elements are moved
 * to a new array by a copier. The capacity tests fix when each policy allocates and when it gives
 * memory back. The others look at element values after growth, shrinking, copying and assignment.
 * Size and capacity are separate throughout: changing the size within the capacity leaves the
 * array and its contents alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Core/TDynamicVector.h"

using namespace Vexa::Core;

namespace {

// A class element whose default value tells fresh elements from copied ones.
struct Item {
  // No test stores -1 itself, so reading it back means the element was default constructed and
  // never copied into.
  int value = -1;
};

using StepVector = TDynamicVector<int>;
using ExpVector = TDynamicVector<int, CExpGrowthStrategy>;
using ItemVector = TDynamicVector<Item>;
using NCItemVector = TNCDynamicVector<Item>;

TEST(TDynamicVectorTest, StepPolicyCapacities) {
  struct Case {
    int capacity;
    int size;
    bool allowShrink;
    int expected;
  };
  const Case cases[] = {
      {5, 6, true, 6},                     // grows by the step
      {5, 9, true, 9},                     // grows straight to a larger size
      {0, 1, true, 1},  {5, 3, true, 3},   // frees more than one element
      {5, 4, true, 5},                     // frees one: kept
      {5, 5, true, 5},  {5, 3, false, 5},  // shrinking not allowed
      {10, 0, true, 0},
  };
  for (const Case& test : cases) {
    // The constructor's count sets both size and capacity, so each case starts from a full vector.
    StepVector vector(test.capacity);
    vector.SetSize(test.size, test.allowShrink);
    EXPECT_EQ(test.expected, vector.GetCapacity())
        << test.capacity << " -> " << test.size << " shrink " << test.allowShrink;
    EXPECT_EQ(test.size, vector.GetSize());
  }
}

// Growth takes the larger of 3/2 of the capacity and the requested size, then rounds up to a
// multiple of 4. Shrinking waits until the size falls below two thirds: for 8 that limit is 16 / 3
// = 5, so 5 keeps the array and 4 reduces it.
TEST(TDynamicVectorTest, ExpPolicyCapacities) {
  struct Case {
    int capacity;
    int size;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 4},                // 1 raised to 4
      {4, 5, 8},                // 6 raised to 8
      {8, 9, 12},               // 12
      {12, 13, 20},             // 18 raised to 20
      {4, 30, 32},              // the size wins over 3/2 and is raised
      {8, 5, 8},                // 5 is not below (2 * 8) / 3
      {8, 4, 4},    {8, 3, 4},  // shrinks to a multiple of 4
      {8, 0, 0},
  };
  for (const Case& test : cases) {
    // The policy is asked directly, without a vector, so the numbers do not depend on any
    // allocation.
    CExpGrowthStrategy policy;
    EXPECT_EQ(test.expected, policy.GetCapacity(test.size, test.capacity))
        << test.capacity << " -> " << test.size;
  }
}

TEST(TDynamicVectorTest, ExpVectorGrownOneByOneReallocatesAtSizes1_5_9_13) {
  ExpVector vector;
  EXPECT_EQ(nullptr, vector.GetData());
  std::vector<int> capacities;
  std::vector<int> reallocatedAt;
  const int* data = vector.GetData();
  for (int size = 1; size <= 20; ++size) {
    vector.SetSize(size, false);
    // A changed data pointer is taken as the sign of a reallocation. After size 13 the capacity is
    // 20, so the remaining sizes up to 20 need no further one.
    if (vector.GetData() != data) {
      reallocatedAt.push_back(size);
      capacities.push_back(vector.GetCapacity());
      data = vector.GetData();
    }
  }
  EXPECT_EQ((std::vector<int>{1, 5, 9, 13}), reallocatedAt);
  EXPECT_EQ((std::vector<int>{4, 8, 12, 20}), capacities);
}

TEST(TDynamicVectorTest, ClearingKeepsTheArrayUnlessShrinkingIsAllowed) {
  StepVector vector(10);
  const int* data = vector.GetData();
  // Without permission to shrink, emptying only resets the size, and a vector that is refilled
  // later can use the same array. With permission, size 0 frees the array and the data pointer
  // becomes null.
  vector.SetSize(0, false);
  EXPECT_EQ(data, vector.GetData());
  EXPECT_EQ(10, vector.GetCapacity());
  EXPECT_EQ(0, vector.GetSize());

  vector.SetSize(0, true);
  EXPECT_EQ(nullptr, vector.GetData());
  EXPECT_EQ(0, vector.GetCapacity());
}

TEST(TDynamicVectorTest, CopyingVectorKeepsValuesAcrossGrowth) {
  ItemVector vector(3);
  for (int i = 0; i < 3; ++i) vector[i].value = 10 + i;
  // Growing from 3 to 10 needs a new array: the first three values are copied over and the other
  // seven stay at their default.
  vector.SetSize(10, false);
  ASSERT_EQ(10, vector.GetCapacity());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(10 + i, vector[i].value) << i;
  for (int i = 3; i < 10; ++i) EXPECT_EQ(-1, vector[i].value) << i;
}

// This variant does not carry values across a reallocation, so callers must fill the array again
// after growing it. Even the first three elements read -1.
TEST(TDynamicVectorTest, NonCopyingVectorHoldsFreshElementsAfterGrowth) {
  NCItemVector vector(3);
  for (int i = 0; i < 3; ++i) vector[i].value = 10 + i;
  vector.SetSize(10, false);
  ASSERT_EQ(10, vector.GetCapacity());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(-1, vector[i].value) << i;
}

TEST(TDynamicVectorTest, ShrinkWithReallocationKeepsTheFirstElements) {
  ItemVector vector(10);
  for (int i = 0; i < 10; ++i) vector[i].value = i;
  vector.SetSize(2, true);
  ASSERT_EQ(2, vector.GetCapacity());
  EXPECT_EQ(0, vector[0].value);
  EXPECT_EQ(1, vector[1].value);
}

TEST(TDynamicVectorTest, GrowingWithinCapacityExposesEarlierValues) {
  ItemVector vector(6);
  for (int i = 0; i < 6; ++i) vector[i].value = i;
  // Capacity stays at 6, so elements 2 to 5 are only hidden. Growing back shows their old values
  // rather than fresh ones, so code that needs defaults has to set them itself.
  vector.SetSize(2, false);
  vector.SetSize(6, false);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i, vector[i].value) << i;
}

TEST(TDynamicVectorTest, ConstructionFromArrayCopiesTheElements) {
  const Item items[] = {{4}, {5}, {6}};
  ItemVector copied(items, 3);
  // A null source array is allowed and yields default elements instead of copies.
  ItemVector blank(nullptr, 2);
  ASSERT_EQ(3, copied.GetSize());
  EXPECT_EQ(4, copied[0].value);
  EXPECT_EQ(6, copied[2].value);
  ASSERT_EQ(2, blank.GetSize());
  EXPECT_EQ(-1, blank[1].value);
}

TEST(TDynamicVectorTest, CopiesAreIndependentAndAssignmentTakesTheSourceSize) {
  ItemVector source(3);
  for (int i = 0; i < 3; ++i) source[i].value = i + 1;

  ItemVector copy(source);
  copy[0].value = 99;
  EXPECT_EQ(1, source[0].value);
  EXPECT_NE(source.GetData(), copy.GetData());

  // Starts larger than the source to show that assignment does not keep the surplus: 8 elements
  // become 3.
  ItemVector assigned(8);
  assigned = source;
  EXPECT_EQ(3, assigned.GetSize());
  EXPECT_EQ(3, assigned.GetCapacity());  // assignment allows shrinking
  for (int i = 0; i < 3; ++i) EXPECT_EQ(i + 1, assigned[i].value) << i;

  // Self-assignment must not release or overwrite the elements before they are read.
  assigned = assigned;
  EXPECT_EQ(3, assigned[2].value);
}

TEST(TDynamicVectorTest, MemoryCopierKeepsTextAcrossGrowth) {
  TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> text(4);
  // Four bytes are the three letters and the terminator, which exactly fill the vector. The string
  // comparison after growth depends on the terminator having been copied too.
  std::memcpy(text.GetData(), "abc", 4);
  text.SetSize(40, false);
  EXPECT_GE(text.GetCapacity(), 40);
  EXPECT_STREQ("abc", text.GetData());

  TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> copy(text);
  EXPECT_STREQ("abc", copy.GetData());
}

}  // namespace
