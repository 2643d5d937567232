/*
 * Checks the 4x4 matrix helpers against arithmetic written out in the tests themselves. A matrix
 * is a flat array of 16 in which element (row, column) sits at 4 * column + row, so the
 * translation is at 12, 13 and 14. Rotations are compared with plain turns of points, products
 * with sums or known results, and the extracted angles with those MakeRotationMatrix was given.
 * The tests share helpers but no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "Graphics/MatrixFunctions.h"

using Vexa::Graphics::MakeRotationMatrix;
using Vexa::Graphics::MatrixToRotationAngles;
using Vexa::Graphics::MultiplyMatrices;
using Vexa::Graphics::SetIdentityMatrix;
using Vexa::Graphics::SetIdentityMatrixDouble;

namespace {

const float kHalfPi = 1.57079632679489662f;

struct Point {
  double x, y, z;
};

// The matrix applied to a column vector (w = 1, translation ignored for rotations).
Point Apply(const float m[16], const Point& p) {
  // Row 0 is read from elements 0, 4, 8 and 12: stepping by four moves along a row, stepping by
  // one moves down a column.
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Right-handed turns by angle t about one axis, written out independently of
// the matrix layout.
Point TurnX(double t, const Point& p) {
  return {p.x, p.y * std::cos(t) - p.z * std::sin(t), p.y * std::sin(t) + p.z * std::cos(t)};
}
// A quarter turn takes z to x and x to -z, so the minus sign sits on the x term, unlike in TurnX
// and TurnZ.
Point TurnY(double t, const Point& p) {
  return {p.x * std::cos(t) + p.z * std::sin(t), p.y, -p.x * std::sin(t) + p.z * std::cos(t)};
}
Point TurnZ(double t, const Point& p) {
  return {p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t), p.z};
}

void ExpectMatricesNear(const float expected[16], const float actual[16], float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "index " << i;
}

TEST(MatrixFunctionsTest, IdentityOverwritesEveryElement) {
  float f[16];
  double d[16];
  // A start value that is neither 0 nor 1 exposes an element the call leaves unwritten.
  for (int i = 0; i < 16; ++i) f[i] = d[i] = 7.0f;
  SetIdentityMatrix(f);
  SetIdentityMatrixDouble(d);
  for (int i = 0; i < 16; ++i) {
    const bool diagonal = i == 0 || i == 5 || i == 10 || i == 15;
    EXPECT_EQ(diagonal ? 1.0f : 0.0f, f[i]) << "index " << i;
    EXPECT_EQ(diagonal ? 1.0 : 0.0, d[i]) << "index " << i;
  }
}

TEST(MatrixFunctionsTest, ProductIsLeftTimesRightInColumnMajorOrder) {
  // T translates by (1, 2, 3), S scales by 2: T x S scales first, so the
  // translation stays (1, 2, 3); S x T scales the translation too.
  float t[16], s[16], ts[16], st[16];
  SetIdentityMatrix(t);
  t[12] = 1, t[13] = 2, t[14] = 3;
  SetIdentityMatrix(s);
  // Element 15 stays 1, so S scales x, y and z but not w.
  s[0] = s[5] = s[10] = 2;
  MultiplyMatrices(t, s, ts);
  MultiplyMatrices(s, t, st);
  const struct {
    const float* m;
    float diagonal, tx, ty, tz;
  } cases[] = {{ts, 2, 1, 2, 3}, {st, 2, 2, 4, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.diagonal, c.m[0]);
    EXPECT_EQ(c.diagonal, c.m[5]);
    EXPECT_EQ(c.diagonal, c.m[10]);
    EXPECT_EQ(1.0f, c.m[15]);
    EXPECT_EQ(c.tx, c.m[12]);
    EXPECT_EQ(c.ty, c.m[13]);
    EXPECT_EQ(c.tz, c.m[14]);
    EXPECT_EQ(0.0f, c.m[3]);  // row 3 untouched by the translation column
  }
  // A non-symmetric pair pins element (r, c) = sum A(r, k) B(k, c).
  float a[16], b[16], ab[16];
  // Here A(r, k) is a[4k + r] = 4k + r + 1 and B(k, c) is b[4c + k] = 16 - (4c + k). Element (0,
  // 0) is 1*16 + 5*15 + 9*14 + 13*13 = 386. Sums of such small integers are exact in float, which
  // allows EXPECT_EQ.
  for (int i = 0; i < 16; ++i) a[i] = float(i + 1), b[i] = float(16 - i);
  MultiplyMatrices(a, b, ab);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float expected = 0;
      for (int k = 0; k < 4; ++k) expected += float(4 * k + r + 1) * float(16 - (4 * c + k));
      EXPECT_EQ(expected, ab[4 * c + r]) << "row " << r << " column " << c;
    }
  }
}

TEST(MatrixFunctionsTest, SquaringTheQuarterTurnGivesTheHalfTurnAlsoWhenTheResultAliases) {
  float quarter[16], half[16];
  MakeRotationMatrix(0, 0, kHalfPi, quarter);
  MakeRotationMatrix(0, 0, 2 * kHalfPi, half);

  float separate[16];
  MultiplyMatrices(quarter, quarter, separate);
  ExpectMatricesNear(half, separate, 1e-6f);

  // The result as the left operand, the right one, and both.
  float left[16], right[16], both[16], other[16];
  // other keeps an unharmed copy of the quarter turn, because the first two calls below overwrite
  // one of their operands.
  for (int i = 0; i < 16; ++i) left[i] = right[i] = both[i] = other[i] = quarter[i];
  MultiplyMatrices(left, other, left);
  MultiplyMatrices(other, right, right);
  // With all three arguments the same array, an element stored too early would be read again as an
  // input: element 0 goes from about 0 to -1 and is needed for the rest of its row and column.
  MultiplyMatrices(both, both, both);
  ExpectMatricesNear(half, left, 1e-6f);
  ExpectMatricesNear(half, right, 1e-6f);
  ExpectMatricesNear(half, both, 1e-6f);
}

TEST(MatrixFunctionsTest, RotationOfZeroAnglesIsTheIdentity) {
  float m[16], identity[16];
  for (float& e : m) e = 5.0f;
  MakeRotationMatrix(0, 0, 0, m);
  SetIdentityMatrix(identity);
  // Exact comparison works because sin(0) is 0 and cos(0) is 1; a negative zero also compares
  // equal to 0.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(identity[i], m[i]) << "index " << i;
}

TEST(MatrixFunctionsTest, RotationTurnsNegativelyAboutZThenYThenX) {
  const struct {
    float a, b, c;
  } angles[] = {{0.5f, 0, 0},        {0, 0.5f, 0},          {0, 0, 0.5f},
                {0.3f, -0.2f, 1.0f}, {kHalfPi, kHalfPi, 0}, {-2.0f, 1.1f, 2.9f}};
  // The three unit vectors pick out one matrix column apiece; the last point mixes all of them.
  const Point points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -1.2, 2.5}};
  for (const auto& g : angles) {
    float m[16];
    MakeRotationMatrix(g.a, g.b, g.c, m);
    EXPECT_EQ(0.0f, m[12]);
    EXPECT_EQ(0.0f, m[13]);
    EXPECT_EQ(0.0f, m[14]);
    EXPECT_EQ(1.0f, m[15]);
    for (const Point& p : points) {
      // The innermost turn acts first. For angles (0, 0, 0.5) the point (1, 0, 0) becomes (cos
      // 0.5, -sin 0.5, 0), about (0.878, -0.479, 0), which is also column 0 of the matrix.
      const Point expected = TurnX(-g.a, TurnY(-g.b, TurnZ(-g.c, p)));
      const Point actual = Apply(m, p);
      EXPECT_NEAR(expected.x, actual.x, 1e-5) << g.a << ", " << g.b << ", " << g.c;
      EXPECT_NEAR(expected.y, actual.y, 1e-5) << g.a << ", " << g.b << ", " << g.c;
      EXPECT_NEAR(expected.z, actual.z, 1e-5) << g.a << ", " << g.b << ", " << g.c;
    }
  }
}

TEST(MatrixFunctionsTest, AnglesOfARotationMatrixGiveTheAnglesBack) {
  // The angles come back unchanged because b stays strictly between -90 and 90 degrees and a and c
  // within half a turn either way. Outside those ranges another triple describes the same
  // rotation.
  const struct {
    float a, b, c;
  } cases[] = {
      {0.3f, -0.2f, 1.0f}, {0, 0, 0},           {-2.5f, 1.2f, -3.0f}, {1.0f, -1.4f, 2.0f},
      {3.0f, 0.7f, -0.1f}, {-0.4f, 1.5f, 0.0f}, {0.2f, -1.5f, 2.5f},
  };
  for (const auto& c : cases) {
    float m[16];
    MakeRotationMatrix(c.a, c.b, c.c, m);
    // 9 lies outside the expected results, so an angle that is not written fails the comparison.
    float a = 9, b = 9, cc = 9;
    MatrixToRotationAngles(m, a, b, cc);
    EXPECT_NEAR(c.a, a, 2e-5f) << c.a << ", " << c.b << ", " << c.c;
    EXPECT_NEAR(c.b, b, 2e-5f) << c.a << ", " << c.b << ", " << c.c;
    EXPECT_NEAR(c.c, cc, 2e-5f) << c.a << ", " << c.b << ", " << c.c;
  }
}

TEST(MatrixFunctionsTest, AnglesAtEitherPoleRebuildTheSameRotation) {
  // At b = +-90 degrees element 8 is exactly -+1 and only a +- c is defined:
  // c comes back 0 and the angles must still make the same matrix.
  const struct {
    // With c forced to 0, a must absorb it. At b = +90 degrees the angles 0.3 and 0.2 collapse to
    // a = 0.3 - 0.2 = 0.1; at -90 degrees they collapse to 0.3 + 0.2 = 0.5. That is why a is not
    // compared directly.
    float a, b, c;
  } cases[] = {{0.3f, kHalfPi, 0},
               {0.3f, -kHalfPi, 0},
               {0.3f, kHalfPi, 0.2f},
               {0.3f, -kHalfPi, 0.2f},
               {-2.8f, -kHalfPi, 1.0f}};
  for (const auto& c : cases) {
    float m[16];
    MakeRotationMatrix(c.a, c.b, c.c, m);
    // Element 8 is -sin(b). Unless it lands exactly on -1 or 1 the case would not exercise the
    // pole, so the test stops here.
    ASSERT_EQ(c.b > 0 ? -1.0f : 1.0f, m[8]);
    float a = 9, b = 9, cc = 9;
    MatrixToRotationAngles(m, a, b, cc);
    EXPECT_EQ(0.0f, cc);
    EXPECT_NEAR(c.b, b, 1e-6f);
    float rebuilt[16];
    MakeRotationMatrix(a, b, cc, rebuilt);
    ExpectMatricesNear(m, rebuilt, 1e-5f);
  }
}

TEST(MatrixFunctionsTest, ElementEightRoundedPastOneGivesFiniteAngles) {
  const struct {
    // The signs are opposite because element 8 is -sin(b). An arcsine of a value beyond 1 is NaN,
    // and the first two values are just one float step past it.
    float b, m8;
  } cases[] = {{-kHalfPi, 1.0000001f}, {kHalfPi, -1.0000001f}, {-kHalfPi, 1.001f}};
  for (const auto& c : cases) {
    float m[16];
    MakeRotationMatrix(0.3f, c.b, 0, m);
    m[8] = c.m8;
    float a = 9, b = 9, cc = 9;
    MatrixToRotationAngles(m, a, b, cc);
    ASSERT_TRUE(std::isfinite(a) && std::isfinite(b) && std::isfinite(cc)) << c.m8;
    EXPECT_NEAR(0.3f, a, 1e-5f) << c.m8;
    EXPECT_NEAR(c.b, b, 1e-6f) << c.m8;
    EXPECT_EQ(0.0f, cc) << c.m8;
  }
}

TEST(MatrixFunctionsTest, TwoThreadsMultiplyingAtOnceEachGetTheirOwnProduct) {
  // Each thread squares its own rotation over and over; a product shared
  // between calls would hand one thread the other's elements now and then.
  auto run = [](float angle, int* wrong) {
    // All three arrays live on the calling thread's own stack, so the threads have nothing in
    // common but the code they run.
    float m[16], expected[16], product[16];
    MakeRotationMatrix(0, 0, angle, m);
    MakeRotationMatrix(0, 0, 2 * angle, expected);
    for (int i = 0; i < 100000; ++i) {
      MultiplyMatrices(m, m, product);
      for (int k = 0; k < 16; ++k) {
        if (std::fabs(product[k] - expected[k]) > 1e-5f) {
          // Counts wrong products, not wrong elements: the break leaves after the first bad one.
          ++*wrong;
          break;
        }
      }
    }
  };
  int wrongFirst = 0, wrongSecond = 0;
  std::thread first(run, 0.4f, &wrongFirst);
  std::thread second(run, -1.3f, &wrongSecond);
  // Both joins must come before the counters are read; they also keep the counters alive while the
  // threads hold pointers to them.
  first.join();
  second.join();
  EXPECT_EQ(0, wrongFirst);
  EXPECT_EQ(0, wrongSecond);
}

}  // namespace
