/*
 * Checks that a three-component vector is zero by default and that both array types present such
 * zero elements once sized.
 */
#include <gtest/gtest.h>

#include "Core/TDynamicVector.h"
#include "Core/Vector3.h"

using Vexa::Core::TDynamicVector;
using Vexa::Core::TNCDynamicVector;
using Vexa::Core::Vector3;

namespace {

TEST(Vector3Test, NewVectorsAndGrownArraysStartAtZero) {
  const Vector3<float> zero;
  EXPECT_EQ(Vector3<float>(0.f, 0.f, 0.f), zero);

  TDynamicVector<Vector3<float>> colours;
  colours.SetSize(2, true);
  colours[0] = Vector3<float>(1.f, 0.5f, 0.25f);
  // Growing from 2 to 40 must keep element 0 and leave the other 39 at zero.
  colours.SetSize(40, true);
  EXPECT_EQ(Vector3<float>(1.f, 0.5f, 0.25f), colours[0]);
  for (int i = 1; i < colours.GetSize(); ++i) EXPECT_EQ(zero, colours[i]) << i;

  TNCDynamicVector<Vector3<float>> points(3);
  for (int i = 0; i < points.GetSize(); ++i) EXPECT_EQ(zero, points[i]) << i;
}

}  // namespace
