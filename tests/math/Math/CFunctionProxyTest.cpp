/*
 * Checks the one-curve and two-argument proxies: what they forward to at first, after a function
 * is set, after cloning and after a stored record is read. Setting null or failing a read brings
 * back the shared default, identity for the curve and average for the surface. The small record
 * writers at the top build inputs that a proxy must refuse. Tests that load records register the
 * math factories first, because the inner function is recreated through the registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using Vexa::Core::GetIdentifier;

namespace {

// A typed record marked null under "value", which no writer here produces.
struct SNullValue : Vexa::Serialization::ISerialize {
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    return Vexa::Serialization::WriteRuntimeObject(stream, "value", nullptr);
  }
};

// A record naming a class nobody registered.
struct SUnknownValue : Vexa::Serialization::ISerialize {
  struct SContent : Vexa::Serialization::ISerialize {
    bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  };
  struct SRecord : Vexa::Serialization::ISerialize {
    bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
      // The flag, class name and content are written in turn, and && stops at the first failed
      // write, so the record is complete whenever this returns true.
      return stream.WriteBool("isNull", false) &&
             stream.WriteString("type", "{00000000-0000-0000-0000-000000000000}") &&
             stream.WriteObject("content", SContent());
    }
  };
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    return stream.WriteObject("value", SRecord());
  }
};

// Writes no "value" key yet reports success, so a failed load comes from the missing member and
// not from a failed write.
struct SEmpty : Vexa::Serialization::ISerialize {
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
};

TEST(FunctionProxies, StartOnTheSharedDefaultsAndForwardToWhatIsSet) {
  CFunctionProxy curve;
  CBinaryFunctionProxy surface;
  EXPECT_EQ(&curve.GetFunction(), &GetIdentityFunction());
  EXPECT_EQ(&surface.GetFunction(), &GetAverageFunction());
  EXPECT_EQ(curve.GetValue(3.f), 3.f);
  EXPECT_EQ(surface.GetValue(1.f, 2.f), 1.5f);

  // The second argument tells whether the proxy takes ownership: 1 goes with a fresh heap object,
  // 0 with a shared function that must outlive the proxy and never be deleted by it.
  curve.SetFunction(new CConstantFunction(8.f), 1);
  surface.SetFunction(&GetProductFunction(), 0);
  EXPECT_EQ(curve.GetValue(3.f), 8.f);
  EXPECT_EQ(surface.GetValue(3.f, 4.f), 12.f);
  curve.SetFunction(nullptr, 1);  // never null: back to the identity
  EXPECT_EQ(&curve.GetFunction(), &GetIdentityFunction());
}

TEST(FunctionProxies, CloneOwnsAPrivateCopyOfTheInnerFunction) {
  CFunctionProxy proxy;
  std::unique_ptr<IFunction> clone(proxy.Clone());
  const auto& cloned = dynamic_cast<const CFunctionProxy&>(*clone);
  // A different address with the same type ID shows that the inner function was cloned and not
  // merely pointed at.
  EXPECT_NE(&cloned.GetFunction(), &GetIdentityFunction());
  EXPECT_STREQ(cloned.GetFunction().GetTypeID(), GetIdentityFunction().GetTypeID());
  // Deletes the clone with its inner copy; the shared identity must still answer afterwards.
  clone.reset();
  EXPECT_EQ(GetIdentityFunction().GetValue(2.f), 2.f);
}

TEST(FunctionProxies, InnerFunctionComesBackThroughTheRegistry) {
  MathTest::RegisterMathFactories();
  CFunctionProxy curve;
  curve.SetFunction(new CConstantFunction(-4.f), 1);
  CBinaryFunctionProxy surface;
  surface.SetFunction(&GetMaxFunction(), 0);

  std::unique_ptr<IFunction> curveBack = MathTest::RoundTrip<IFunction>(curve);
  std::unique_ptr<IBinaryFunction> surfaceBack = MathTest::RoundTrip<IBinaryFunction>(surface);
  ASSERT_TRUE(curveBack && surfaceBack);
  EXPECT_STREQ(curveBack->GetTypeID(), GetIdentifier<CFunctionProxy>());
  // The input of 100 has no effect, since the restored inner function is the constant -4.
  EXPECT_EQ(curveBack->GetValue(100.f), -4.f);
  EXPECT_STREQ(dynamic_cast<CFunctionProxy&>(*curveBack).GetFunction().GetTypeID(),
               GetIdentifier<CConstantFunction>());
  EXPECT_EQ(surfaceBack->GetValue(1.f, 5.f), 5.f);
  // The source only borrowed the shared maximum, but the copy read back holds an object of its
  // own.
  EXPECT_NE(&dynamic_cast<CBinaryFunctionProxy&>(*surfaceBack).GetFunction(), &GetMaxFunction());
}

TEST(FunctionProxies, UnreadableInnerFunctionFailsAndFallsBackToTheSharedDefault) {
  MathTest::RegisterMathFactories();
  const SNullValue nullRecord;
  const SUnknownValue unknownRecord;
  const SEmpty emptyRecord;
  const Vexa::Serialization::ISerialize* records[] = {&emptyRecord, &nullRecord, &unknownRecord};
  for (const Vexa::Serialization::ISerialize* record : records) {
    const std::string text = MathTest::StoreObject(*record);
    CFunctionProxy curve;
    // Starting from 9 makes a stale function visible: if the failed load left it in place, the
    // value at 2 would be 9 instead of 2.
    curve.SetFunction(new CConstantFunction(9.f), 1);
    EXPECT_FALSE(MathTest::LoadObject(text, curve)) << text;
    EXPECT_EQ(&curve.GetFunction(), &GetIdentityFunction()) << text;
    EXPECT_EQ(curve.GetValue(2.f), 2.f);

    CBinaryFunctionProxy surface;
    surface.SetFunction(new CConstantBinaryFunction(9.f), 1);
    EXPECT_FALSE(MathTest::LoadObject(text, surface)) << text;
    EXPECT_EQ(&surface.GetFunction(), &GetAverageFunction()) << text;
    // The average of 2 and 4 is 3, which the earlier constant 9 could not give.
    EXPECT_EQ(surface.GetValue(2.f, 4.f), 3.f);
  }
}

}  // namespace
