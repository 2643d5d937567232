/*
 * Checks what CCaptureCurve and CConstCaptureCurve hold, and for how long. CCaptureCurve clones
 * what it is given and notifies on each set, while CConstCaptureCurve keeps the very pointer it
 * receives and deletes it only if told that it owns it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CCaptureCurve.h"
#include "Math/CConstant.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CTrackedFunction;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CConstCaptureCurve;

namespace {

TEST(CCaptureCurveTest, NewCurveIsTheIdentityWithAConstantZeroDefault) {
  const CCaptureCurve curve;
  for (float x : {-2.f, 0.f, 0.3f, 7.5f}) EXPECT_EQ(x, curve.GetValue().GetValue(x));
  EXPECT_EQ(0.f, curve.GetInfo().GetDefaultFunction().GetValue(0.7f));
}

TEST(CCaptureCurveTest, StoresAClone) {
  CCaptureCurve curve;
  CEventRecorder events;
  // Evaluating inside the listener shows that the new curve is already in place when the event
  // fires.
  events.Listen(curve.GetValueChangedEvent(), "v", [&] { EXPECT_EQ(2.f, curve.GetValue().GetValue(0.f)); });
  CTrackedFunction source(2.f);
  curve.SetValue(source);
  // Changing the original afterwards must not reach the stored clone, which still returns 2.
  source.SetConstant(5.f);
  EXPECT_EQ(2.f, curve.GetValue().GetValue(0.f));
  EXPECT_NE(static_cast<const Vexa::Math::IFunction*>(&source), &curve.GetValue());
  EXPECT_EQ("v", events.Log());
}

TEST(CCaptureCurveTest, EverySetNotifiesEvenTheSameCurve) {
  CCaptureCurve curve;
  CEventRecorder events;
  events.Listen(curve.GetValueChangedEvent(), "v");
  const Vexa::Math::CConstantFunction constant(1.f);
  curve.SetValue(constant);
  curve.SetValue(constant);
  // Its own value as the argument.
  curve.SetValue(curve.GetValue());
  EXPECT_EQ("v v v", events.Log());
  EXPECT_EQ(1.f, curve.GetValue().GetValue(9.f));
}

TEST(CCaptureCurveTest, SettingDestroysTheCurveHeldBefore) {
  int destroyed = 0;
  CCaptureCurve curve;
  const CTrackedFunction first(1.f, &destroyed);
  // The clone reports to the same counter as first, which itself stays alive to the end of the
  // test.
  curve.SetValue(first);
  curve.SetValue(Vexa::Math::CConstantFunction(2.f));
  EXPECT_EQ(1, destroyed);  // the clone of first
}

TEST(CCaptureCurveTest, ReadOnlyCurveHoldsWhatItIsGivenWithItsOwnership) {
  struct Case {
    int owned;
    int destroyedAfter;
  };
  const Case cases[] = {{1, 1}, {0, 0}};
  for (const Case& test : cases) {
    int destroyed = 0;
    CTrackedFunction* function = new CTrackedFunction(4.f, &destroyed);
    {
      const CConstCaptureCurve curve(function, test.owned);
      // The same address means that no clone was made, unlike in CCaptureCurve.
      EXPECT_EQ(function, &curve.GetValue());
    }
    EXPECT_EQ(test.destroyedAfter, destroyed) << test.owned;
    // With owned at 0 the curve leaves the function alive, so the test has to delete it.
    if (!test.owned) delete function;
  }
}

TEST(CCaptureCurveTest, ReadOnlyCurveWithoutACurveFallsBackToTheIdentity) {
  // A null function is accepted, and GetValue still returns a usable reference.
  const CConstCaptureCurve curve(nullptr, 0);
  EXPECT_EQ(0.3f, curve.GetValue().GetValue(0.3f));
}

}  // namespace
