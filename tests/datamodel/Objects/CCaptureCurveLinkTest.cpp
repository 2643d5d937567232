/*
 * Checks that an enabled CCaptureCurveLink carries curves and gestures from source to target.
 * Curves are compared by evaluating them at x = 3, where each function used gives a different
 * value.
 */
#include <gtest/gtest.h>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureCurveLink.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CLinearFunction;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CCaptureCurveLink;

namespace {

TEST(CCaptureCurveLinkTest, TargetKeepsItsOwnCopyOfEachSourceCurve) {
  CCaptureCurve source;
  CCaptureCurve target;
  source.SetValue(CLinearFunction(2.f));
  CCaptureCurveLink link;
  link.SetSource(&source);
  link.SetTarget(&target);
  link.Enable(true);
  EXPECT_FLOAT_EQ(6.f, target.GetValue().GetValue(3.f));
  // Different addresses show that the target holds its own function and does not refer to the
  // source's.
  EXPECT_NE(&source.GetValue(), &target.GetValue());

  source.SetValue(CLinearFunction(-1.f, 4.f));
  // The new source curve arrives without another call on the link: -1 * 3 + 4 = 1.
  EXPECT_FLOAT_EQ(1.f, target.GetValue().GetValue(3.f));

  link.Disconnect();
  source.SetValue(CLinearFunction(10.f));
  // The slope of 10 would give 30; the target keeps its last curve after Disconnect.
  EXPECT_FLOAT_EQ(1.f, target.GetValue().GetValue(3.f));
}

TEST(CCaptureCurveLinkTest, CurveGestureBecomesTargetGesture) {
  CCaptureCurve source;
  CCaptureCurve target;
  CCaptureCurveLink link;
  link.SetSource(&source);
  link.SetTarget(&target);
  link.Enable(true);
  source.StartCapture();
  EXPECT_TRUE(target.IsCaptured());
  source.StopCapture();
  EXPECT_FALSE(target.IsCaptured());
}

}  // namespace
