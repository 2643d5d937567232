#include <gtest/gtest.h>

#include "../Support/TestHelpers.h"
#include "Containers/TPointersValueVector.h"

using Vexa::Containers::TIValueVector;
using Vexa::Containers::TPointersValueVector;
using VexaTest::CScaleFunction;
using VexaTest::ITestFunction;

namespace {

using Functions = TPointersValueVector<const ITestFunction>;

TEST(TPointersValueVectorTest, SlotsStartNull) {
  Functions vector(3);
  EXPECT_EQ(3, vector.GetCount());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(nullptr, vector.GetPointerAt(i)) << i;
}

TEST(TPointersValueVectorTest, SetAtStoresAnEqualFunctionThatIsNotTheSameObject) {
  CScaleFunction given(2.0f);
  Functions vector(2);
  TIValueVector<const ITestFunction&>& values = vector;
  values.SetAt(1, given);
  const ITestFunction& stored = values.GetAt(1);
  EXPECT_NE(&given, &stored);
  EXPECT_EQ(given.GetValue(3.0f), stored.GetValue(3.0f));
}

TEST(TPointersValueVectorTest, ReplacedAndRemainingClonesAreDeleted) {
  int destroyed = 0;
  CScaleFunction first(1.0f, &destroyed);
  CScaleFunction second(2.0f, &destroyed);
  {
    Functions vector(2);
    vector.SetAt(0, first);
    vector.SetAt(0, second);  // the first clone is replaced
    EXPECT_EQ(1, destroyed);
    CScaleFunction member(4.0f, &destroyed);
    vector.SetAt(1, first);
    vector.SetPointerAt(1, &member);  // a clone replaced by a kept pointer
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ(&member, &vector.GetAt(1));
    vector.SetPointerAt(1, nullptr);  // the kept pointer is never deleted
    EXPECT_EQ(2, destroyed);
  }
  EXPECT_EQ(4, destroyed);  // member went out of scope, then the clone in slot 0
}

}  // namespace
