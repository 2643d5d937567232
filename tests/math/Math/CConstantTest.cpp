/*
 * Covers the constant value and its one and two variable function forms: their values, cloning,
 * and storing and loading. Stored objects come back through base class pointers, so the type ID is
 * compared as well as the value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Math/CConstant.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;

namespace {

TEST(Constants, FlatFunctionsIgnoreTheirVariables) {
  CConstantFunction curve(3.f);
  CConstantBinaryFunction surface(3.f);
  const float xs[] = {-1e30f, 0.f, 1e30f};
  for (float x : xs) {
    EXPECT_EQ(curve.GetValue(x), 3.f);
    for (float y : xs) EXPECT_EQ(surface.GetValue(x, y), 3.f);
  }
}

TEST(Constants, SetValueChangesTheValueAndClonesCarryIt) {
  CConstant constant(1.f);
  constant.SetValue(-2.5f);
  // Taken between the two SetValue calls, so it must hold -2.5 and not follow to 7.
  std::unique_ptr<IConstant> clone(constant.Clone());
  constant.SetValue(7.f);
  EXPECT_EQ(clone->GetValue(), -2.5f);
  EXPECT_EQ(constant.GetValue(), 7.f);
}

TEST(Constants, StoredValueComesBackThroughTheRegistry) {
  // Has to come before the round trips, which create objects from their stored type.
  MathTest::RegisterMathFactories();
  CConstant constant(0.1f);
  CConstantFunction curve(-12345.678f);
  CConstantBinaryFunction surface(3.4028235e38f);

  // 0.25 is exact in binary, so its text is predictable.
  const CConstant quarter(0.25f);
  const std::string text = MathTest::StoreTypedRecord(&quarter);
  EXPECT_NE(text.find("<content><value>0.25</value></content>"), std::string::npos) << text;

  std::unique_ptr<IConstant> c = MathTest::RoundTrip<IConstant>(constant);
  std::unique_ptr<IFunction> f = MathTest::RoundTrip<IFunction>(curve);
  std::unique_ptr<IBinaryFunction> s = MathTest::RoundTrip<IBinaryFunction>(surface);
  ASSERT_TRUE(c && f && s);
  EXPECT_STREQ(c->GetTypeID(), constant.GetTypeID());
  EXPECT_STREQ(f->GetTypeID(), curve.GetTypeID());
  EXPECT_STREQ(s->GetTypeID(), surface.GetTypeID());
  // Compared exactly: the stored text must carry enough digits to restore the same float, up to
  // the largest finite one.
  EXPECT_EQ(c->GetValue(), 0.1f);
  EXPECT_EQ(f->GetValue(0.f), -12345.678f);
  EXPECT_EQ(s->GetValue(0.f, 0.f), 3.4028235e38f);
}

TEST(Constants, ReadingWithoutValueFailsAndKeepsTheValue) {
  CConstantFunction curve(4.f);
  // Writes a record that lacks the value entry, so loading must fail without touching the 4.
  struct SNothing : Vexa::Serialization::ISerialize {
    bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
      return stream.WriteInt("other", 1);
    }
  } nothing;
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(nothing), curve));
  EXPECT_EQ(curve.GetValue(0.f), 4.f);
}

}  // namespace
