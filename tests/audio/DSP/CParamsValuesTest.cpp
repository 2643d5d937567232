/*
 * Checks the containers that carry parameter values: fixed and dynamic vectors, views that join
 * two vectors or show part of one, and tables of rows called variations. Their common rule is
 * tolerance: an index outside the vector reads as 0 or null, and a write that doesn't fit is
 * dropped without an error. Tests therefore compare the contents after a refused write as well as
 * after an accepted one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CParamsVariations.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;
using AudioTest::ToVector;
using AudioTest::Values;

namespace {

TEST(CParamsValuesTest, OutsideTheVectorReadsZeroAndIgnoresWrites) {
  CParamsValues values(3);
  values.SetAt(1, 2.5f);
  values.SetAt(5, 1.f);
  values.SetAt(-1, 1.f);
  EXPECT_EQ((std::vector<float>{0.f, 2.5f, 0.f}), ToVector(values));
  EXPECT_EQ(0.f, values.GetAt(5));
  EXPECT_EQ(0.f, values.GetAt(-1));
  // A negative count gives an empty vector.
  EXPECT_EQ(0, CParamsValues(-4).GetCount());
}

TEST(CParamsValuesTest, CopyFromNeedsEqualCounts) {
  CParamsValues target = Values({1, 2});
  // Three values don't fit two, and nothing is copied, not even the two that would have room.
  target.CopyFrom(Values({7, 8, 9}));
  EXPECT_EQ((std::vector<float>{1, 2}), ToVector(target));
  target.CopyFrom(Values({7, 8}));
  EXPECT_EQ((std::vector<float>{7, 8}), ToVector(target));
}

TEST(CParamsValuesTest, EqualsComparesCountAndEveryValue) {
  struct Case {
    const char* name;
    CParamsValues a;
    CParamsValues b;
    bool equal;
  };
  // Two cases go against intuition: two empty vectors are not equal, and NaN never equals itself,
  // so a vector that holds one differs even from a vector with the same content.
  const Case cases[] = {
      {"same", Values({1, 2}), Values({1, 2}), true},
      {"one differs", Values({1, 2}), Values({1, 3}), false},
      {"other count", Values({1, 2}), Values({1, 2, 3}), false},
      {"both empty", CParamsValues(0), CParamsValues(0), false},
      {"NaN", Values({NAN}), Values({NAN}), false},
  };
  for (const Case& test : cases) EXPECT_EQ(test.equal, test.a.Equals(test.b)) << test.name;
}

TEST(CParamsValuesTest, DynamicValuesAssignTakesCountAndValues) {
  CDynamicParamsValues source;
  source.GetVector().SetSize(2, true);
  source.SetAt(0, 4.f);
  source.SetAt(1, 5.f);
  // Index 2 is past the size of 2, so this write is dropped and does not grow the vector.
  source.SetAt(2, 6.f);
  CDynamicParamsValues target(5);
  // The target shrinks from 5 values to 2, unlike CopyFrom, which needs equal counts.
  target = source;
  EXPECT_EQ((std::vector<float>{4, 5}), ToVector(target));
  EXPECT_EQ(0.f, target.GetAt(2));
}

TEST(CParamsValuesTest, MuxReadsTheFirstThenTheSecondVector) {
  const CParamsValues first = Values({1, 2});
  const CParamsValues second = Values({3, 4, 5});
  CConstParamsValuesMux mux(first, second);
  EXPECT_EQ(5, mux.GetCount());
  EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5}), ToVector(mux));
  // The join follows the new order, and the boundary between the two moves from index 2 to index
  // 3.
  mux.SetVectors(second, first);
  EXPECT_EQ((std::vector<float>{3, 4, 5, 1, 2}), ToVector(mux));
}

TEST(CParamsValuesTest, DeMuxSkipsTheSourcesFirstValueAndIsReadOnly) {
  CParamsValues source = Values({9, 1, 2, 3});
  // Index 0 of the window is index 1 of the source, so three values cover the 1, 2 and 3 behind
  // the 9.
  CConstParamsValuesDeMux window(source, 3);
  window.SetAt(0, 100.f);
  EXPECT_EQ((std::vector<float>{1, 2, 3}), ToVector(window));
  EXPECT_EQ(9.f, source.GetAt(0));
}

TEST(CParamsVariationsTest, StartsWithThreeRowsAndCapsTheCount) {
  CParamsVariations variations(1);
  EXPECT_EQ(3, variations.GetCount());
  struct Case {
    int set;
    int read;
  };
  // The count is capped at 3 but has no lower limit, so -1 is kept as it is. The last case brings
  // the count back to 3 for the checks of the rows below.
  const Case cases[] = {{5, 3}, {2, 2}, {0, 0}, {-1, -1}, {3, 3}};
  for (const Case& test : cases) {
    variations.SetCount(test.set);
    EXPECT_EQ(test.read, variations.GetCount()) << test.set;
  }
  ASSERT_NE(nullptr, variations.GetValues(2));
  EXPECT_EQ(nullptr, variations.GetValues(3));
  EXPECT_EQ(nullptr, variations.GetValues(-1));
}

TEST(CParamsVariationsTest, SetValuesCopiesOnlyARowOfTheSameCount) {
  CParamsVariations variations(2);
  variations.SetValues(1, Values({0.5f, 0.25f}));
  // This row has the wrong number of values and the next call names a row that doesn't exist; both
  // leave the table unchanged.
  variations.SetValues(1, Values({9, 9, 9}));
  variations.SetValues(7, Values({9, 9}));
  EXPECT_EQ((std::vector<float>{0.5f, 0.25f}), ToVector(*variations.GetValues(1)));
  EXPECT_EQ((std::vector<float>{0, 0}), ToVector(*variations.GetValues(0)));
}

TEST(CParamsVariationsTest, DynamicVariationsSetFirstRowOnlyWhenItFits) {
  CDynamicParamsVariations variations;
  // There is no row to fill yet, and the call does not create one.
  variations.SetFirstRow(Values({1}));
  EXPECT_EQ(0, variations.GetCount());
  EXPECT_EQ(nullptr, variations.GetValues(0));

  // Rows and their values are sized by hand. Row 0 gets one value, so the two values are refused
  // and the single 6 is taken.
  variations.GetRows().SetSize(2, true);
  variations.GetRows()[0].GetVector().SetSize(1, true);
  variations.GetRows()[0].SetAt(0, 0.f);
  variations.SetFirstRow(Values({1, 2}));
  EXPECT_EQ(0.f, variations.GetValues(0)->GetAt(0));
  variations.SetFirstRow(Values({6}));
  EXPECT_EQ(2, variations.GetCount());
  EXPECT_EQ(6.f, variations.GetValues(0)->GetAt(0));
}

}  // namespace
