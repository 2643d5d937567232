/*
 * Checks the integer point and rectangle arithmetic: how corners turn into extents, which edges
 * belong to a rectangle, and how normalizing, intersecting and excluding change it. The expected
 * values treat a rectangle as a corner plus width and height, with the right and bottom edges
 * outside. SameRectangle compares whole rectangles and prints all four fields of both on failure,
 * so table-driven cases stay readable.
 */
#include <gtest/gtest.h>

#include "Core/C2DRectangle.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

namespace {

::testing::AssertionResult SameRectangle(const C2DRectangle& expected, const C2DRectangle& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected {" << expected.x << ", " << expected.y << ", " << expected.width << ", "
         << expected.height << "}, got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
         << actual.height << "}";
}

TEST(C2DPointTest, EqualityAdditionAndNegationWorkOnBothCoordinates) {
  C2DPoint p(3, -4);
  EXPECT_TRUE(p == C2DPoint(3, -4));
  // One differing coordinate is enough for inequality; this line varies y and the next one x.
  EXPECT_TRUE(p != C2DPoint(3, 4));
  EXPECT_TRUE(p != C2DPoint(-3, -4));
  p += C2DPoint(10, 20);
  EXPECT_EQ(C2DPoint(13, 16), p);
  p.Negate();
  EXPECT_EQ(C2DPoint(-13, -16), p);
}

TEST(C2DRectangleTest, ConstructorsAndFromCornersTakeInclusiveCorners) {
  EXPECT_TRUE(SameRectangle(C2DRectangle(1, 2, 3, 4), C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4))));
  EXPECT_TRUE(
      SameRectangle(C2DRectangle(2, 3, 1, 1), C2DRectangle::FromCorners(C2DPoint(2, 3), C2DPoint(2, 3))));
  // Both corners belong to the result, so the extent is the difference plus one: 4 - 1 + 1 = 4
  // wide and 6 - 2 + 1 = 5 high.
  EXPECT_TRUE(
      SameRectangle(C2DRectangle(1, 2, 4, 5), C2DRectangle::FromCorners(C2DPoint(1, 2), C2DPoint(4, 6))));
}

TEST(C2DRectangleTest, ContainsLeftAndTopEdgesButNotRightAndBottom) {
  // Columns 2 to 5 and rows 3 to 7 are inside; x = 6 (2 + 4) and y = 8 (3 + 5) are the first
  // values outside.
  const C2DRectangle r(2, 3, 4, 5);
  const struct {
    C2DPoint p;
    bool inside;
  } cases[] = {{{2, 3}, true},  {{5, 7}, true},  {{6, 3}, false}, {{2, 8}, false},
               {{1, 3}, false}, {{2, 2}, false}, {{4, 5}, true}};
  for (const auto& c : cases) EXPECT_EQ(c.inside, r.Contains(c.p)) << c.p.x << ", " << c.p.y;
  // With a zero or negative extent not even the rectangle's own corner is contained.
  EXPECT_FALSE(C2DRectangle(2, 3, 0, 5).Contains(C2DPoint(2, 3)));
  EXPECT_FALSE(C2DRectangle(2, 3, 4, -1).Contains(C2DPoint(2, 3)));
}

TEST(C2DRectangleTest, NormalizeMovesTheCornerByANegativeExtent) {
  C2DRectangle r(10, 10, -4, 6);
  // Normalize works in place and returns the same object, which lets the later checks use its
  // result directly.
  EXPECT_EQ(&r, &r.Normalize());
  // The corner moves by the negative width, 10 - 4 = 6, and the width changes sign; the positive
  // height leaves y alone.
  EXPECT_TRUE(SameRectangle(C2DRectangle(6, 10, 4, 6), r));
  C2DRectangle both(0, 0, -3, -2);
  EXPECT_TRUE(SameRectangle(C2DRectangle(-3, -2, 3, 2), both.Normalize()));
  C2DRectangle positive(1, 2, 3, 4);
  EXPECT_TRUE(SameRectangle(C2DRectangle(1, 2, 3, 4), positive.Normalize()));
}

TEST(C2DRectangleTest, IntersectionKeepsTheCornerAndNeverGoesNegative) {
  const struct {
    C2DRectangle a, b, expected;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}}, {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},  // touching: width 0 at b.x
      {{0, 0, 5, 5}, {10, 20, 5, 5}, {10, 20, 0, 0}},  // disjoint
      {{10, 20, 5, 5}, {0, 0, 5, 5}, {10, 20, 0, 0}},
  };
  for (const auto& c : cases) {
    // The corner is the larger left and the larger top even without overlap, which is why swapping
    // the operands in the last two cases gives the same {10, 20, 0, 0}.
    EXPECT_TRUE(SameRectangle(c.expected, c.a.Intersection(c.b)));
  }
}

TEST(C2DRectangleTest, ExcludeTrimsOnlyWhereOneRectangleRemains) {
  const struct {
    C2DRectangle other, expected;
  } cases[] = {
      {{0, 6, 10, 10}, {0, 0, 10, 6}},   // bottom part covered: the top remains
      {{0, 0, 10, 4}, {0, 4, 10, 6}},    // top part covered: the bottom remains
      {{2, 2, 4, 4}, {0, 0, 10, 10}},    // inside: unchanged
      {{0, 3, 10, 4}, {0, 0, 10, 10}},   // cut in the middle: unchanged
      {{6, 0, 10, 10}, {0, 0, 6, 10}},   // right part covered: the left remains
      {{-5, 0, 8, 10}, {3, 0, 7, 10}},   // left part covered: the right remains
      {{20, 0, 5, 10}, {0, 0, 10, 10}},  // beside, spanning vertically: unchanged
      {{0, 20, 10, 5}, {0, 0, 10, 10}},  // below, spanning horizontally: unchanged
      {{-3, 2, 4, 20}, {0, 0, 10, 10}},  // neither spans: unchanged
  };
  for (const auto& c : cases) {
    C2DRectangle r(0, 0, 10, 10);
    // A result must be a single rectangle, so a trim needs the other one to span the full width or
    // height and reach past exactly one of the remaining edges.
    r.Exclude(c.other);
    EXPECT_TRUE(SameRectangle(c.expected, r)) << "excluding {" << c.other.x << ", " << c.other.y << ", "
                                              << c.other.width << ", " << c.other.height << "}";
  }
}

TEST(C2DRectangleTest, ExcludeOfACoveringRectangleLeavesNoHeight) {
  for (const C2DRectangle& cover : {C2DRectangle(0, 0, 10, 10), C2DRectangle(-1, -1, 12, 12)}) {
    C2DRectangle r(0, 0, 10, 10);
    r.Exclude(cover);
    // Only the height is pinned down when nothing remains; callers should test for an empty extent
    // and not rely on x, y or width.
    EXPECT_LE(r.height, 0);
  }
}

}  // namespace
