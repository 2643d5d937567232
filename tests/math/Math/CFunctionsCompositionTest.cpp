/*
 * Exercises three ways of chaining functions: a list of curves applied one after another, a curve
 * applied to a two-argument surface, and a curve applied to a constant. The tests follow each one
 * through evaluation, ownership, cloning where it is covered, and a store and read cycle. Tracked
 * functions count their destructions in an outside integer, which shows who deletes what. Reading
 * recreates members through the registry, so those tests register the factories first. A failed
 * read must leave usable defaults in place of missing members.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using MathTest::CRecordWriter;
using MathTest::CTrackedFunction;
using Vexa::Core::GetIdentifier;

namespace {

TEST(FunctionsComposition, AppliesMembersInIndexOrderSkippingNulls) {
  // Each case feeds x to member 0 and passes every result on to the next non-null member. For
  // "three levels", exp and log cancel out, so 16 reaches the square root and gives 4.
  struct SCase {
    const char* name;
    std::vector<IFunction*> members;
    float x;
    float expected;
  } cases[] = {
      {"empty is the identity", {}, 3.f, 3.f},
      {"square then negate", {&GetSquareFunction(), &GetNegateFunction()}, 3.f, -9.f},
      {"negate then square", {&GetNegateFunction(), &GetSquareFunction()}, 3.f, 9.f},
      {"null skipped", {nullptr, &GetNegateFunction()}, 3.f, -3.f},
      {"all null", {nullptr, nullptr}, 3.f, 3.f},
      {"three levels", {&GetExpFunction(), &GetLogFunction(), &GetSquareRootFunction()}, 16.f, 4.f},
  };
  for (const SCase& c : cases) {
    // The count is fixed here and the slots are filled by index afterwards. The 0 marks the
    // members as borrowed, which matters because the shared functions must not be deleted with the
    // composition.
    CFunctionsComposition composition(static_cast<int>(c.members.size()), 0);
    for (size_t i = 0; i < c.members.size(); ++i) composition.SetFunction(static_cast<int>(i), c.members[i]);
    EXPECT_FLOAT_EQ(composition.GetValue(c.x), c.expected) << c.name;
  }
}

TEST(FunctionsComposition, PairAppliesTheSecondToTheFirst) {
  CFunctionsComposition squareThenNegate(&GetSquareFunction(), &GetNegateFunction());
  EXPECT_EQ(squareThenNegate.GetCount(), 2);
  // Without a third argument the pair borrows its members, so shared functions can be passed
  // directly.
  EXPECT_EQ(squareThenNegate.GetOwnsFunctions(), 0);
  EXPECT_EQ(squareThenNegate.GetFunction(0), &GetSquareFunction());
  EXPECT_FLOAT_EQ(squareThenNegate.GetValue(3.f), -9.f);
  CFunctionsComposition negateThenSquare(&GetNegateFunction(), &GetSquareFunction());
  // Order decides the sign: -3 becomes 3 and then 9, while squaring first would end at -9.
  EXPECT_FLOAT_EQ(negateThenSquare.GetValue(-3.f), 9.f);

  // Owned members go with the composition; borrowed ones stay.
  int destroyed = 0;
  CTrackedFunction borrowed(2.f, &destroyed);
  {
    // With ownership set to 1, both arguments have to be heap objects of their own, hence the
    // clone of the shared square. The tracked function yields 6 for input 0, and squaring gives
    // 36.
    CFunctionsComposition owning(new CTrackedFunction(6.f, &destroyed), GetSquareFunction().Clone(), 1);
    EXPECT_FLOAT_EQ(owning.GetValue(0.f), 36.f);
    CFunctionsComposition borrowing(&borrowed, &GetNegateFunction());
    EXPECT_FLOAT_EQ(borrowing.GetValue(0.f), -2.f);
  }
  // Both compositions are gone, but only the owned tracked function was destroyed; the borrowed
  // one lives until the test ends.
  EXPECT_EQ(destroyed, 1);
}

TEST(FunctionsComposition, StoredChainComesBackOwningClones) {
  MathTest::RegisterMathFactories();
  // Slot 1 is left unset on purpose, to see whether a gap survives storing.
  CFunctionsComposition composition(3, 0);
  CConstantFunction five(5.f);
  composition.SetFunction(0, &five);
  composition.SetFunction(2, &GetSquareFunction());
  std::unique_ptr<IFunction> back = MathTest::RoundTrip<IFunction>(composition);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetTypeID(), GetIdentifier<CFunctionsComposition>());
  auto& read = dynamic_cast<CFunctionsComposition&>(*back);
  EXPECT_EQ(read.GetCount(), 3);
  EXPECT_EQ(read.GetOwnsFunctions(), 1);
  // The gap keeps its place, so the square stays at index 2 instead of moving down.
  EXPECT_EQ(read.GetFunction(1), nullptr);
  EXPECT_EQ(back->GetValue(-1.f), 25.f);
  std::unique_ptr<IFunction> clone(back->Clone());
  // The source is destroyed before the clone is used, so a clone that shared its members would
  // read freed memory here.
  back.reset();
  EXPECT_EQ(clone->GetValue(0.f), 25.f);
}

TEST(BinaryFunctionComposition, AppliesTheCurveToTheSurface) {
  CBinaryFunctionComposition byDefault;  // identity over average
  EXPECT_EQ(byDefault.GetValue(1.f, 4.f), 2.5f);
  EXPECT_EQ(&byDefault.GetFunction(), &GetIdentityFunction());
  EXPECT_EQ(&byDefault.GetBinaryFunction(), &GetAverageFunction());

  int destroyed = 0;
  {
    // The ownership flag comes first in this constructor, followed by the curve and then the
    // surface. The sum of 5 is passed to a curve that gives 6 whatever it receives.
    CBinaryFunctionComposition owning(1, new CTrackedFunction(6.f, &destroyed), GetSumFunction().Clone());
    EXPECT_EQ(owning.GetValue(1.f, 4.f), 6.f);
    // The sum is taken first, so the result is (1 + 4) squared, or 25, and not 1 + 16 = 17.
    CBinaryFunctionComposition squareOfSum(0, &GetSquareFunction(), &GetSumFunction());
    EXPECT_EQ(squareOfSum.GetValue(1.f, 4.f), 25.f);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(BinaryFunctionComposition, CloneOwnsPrivateCopiesOfTheSharedMembers) {
  CBinaryFunctionComposition composition;
  std::unique_ptr<IBinaryFunction> clone(composition.Clone());
  auto& copy = dynamic_cast<CBinaryFunctionComposition&>(*clone);
  // Even members that were only borrowed are copied, so the clone does not depend on the shared
  // objects.
  EXPECT_NE(&copy.GetFunction(), &GetIdentityFunction());
  EXPECT_NE(&copy.GetBinaryFunction(), &GetAverageFunction());
  EXPECT_EQ(clone->GetValue(2.f, 4.f), 3.f);
}

TEST(BinaryFunctionComposition, StoredMembersComeBackAndUnreadableOnesFallBack) {
  MathTest::RegisterMathFactories();
  CBinaryFunctionComposition composition(0, &GetAbsFunction(), &GetDifferenceFunction());
  std::unique_ptr<IBinaryFunction> back = MathTest::RoundTrip<IBinaryFunction>(composition);
  ASSERT_NE(back, nullptr);
  // The difference has magnitude 3, and the absolute value drops its sign.
  EXPECT_EQ(back->GetValue(1.f, 4.f), 3.f);

  // Null members are marked in the record, but the composition cannot work
  // without them: the read fails and keeps the shared defaults.
  CRecordWriter nulls;
  nulls.Member("function", nullptr).Member("binaryFunction", nullptr);
  // Square over sum would give 25 at (1, 4), so the 2.5 checked below proves that the old members
  // were replaced.
  CBinaryFunctionComposition target(1, GetSquareFunction().Clone(), GetSumFunction().Clone());
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(nulls), target));
  EXPECT_EQ(&target.GetFunction(), &GetIdentityFunction());
  EXPECT_EQ(&target.GetBinaryFunction(), &GetAverageFunction());
  EXPECT_EQ(target.GetValue(1.f, 4.f), 2.5f);

  // One good member is still taken.
  CRecordWriter half;
  // This record has no "binaryFunction" key. The read still reports failure, but negate is taken
  // and the surface stays the average, giving -(1 + 4) / 2 = -2.5.
  half.Member("function", &GetNegateFunction());
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(half), target));
  EXPECT_EQ(target.GetValue(1.f, 4.f), -2.5f);
}

TEST(ConstantComposition, AppliesTheCurveToTheConstant) {
  CConstantComposition byDefault;
  EXPECT_EQ(byDefault.GetValue(), 0.f);
  EXPECT_NE(&byDefault.GetFunction(), &GetIdentityFunction());  // an owned clone
  // No ownership flag is passed here: both arguments are heap objects given to the composition.
  // The curve gets the constant 0, and exp(0) is 1.
  CConstantComposition exp(GetExpFunction().Clone(), new CConstant(0.f));
  EXPECT_EQ(exp.GetValue(), 1.f);
  // Null members are accepted and act like the defaults, identity over a constant 0.
  CConstantComposition nulls(nullptr, nullptr);
  EXPECT_EQ(nulls.GetValue(), 0.f);
}

TEST(ConstantComposition, StoredMembersComeBackWithTheirClassesAndValues) {
  MathTest::RegisterMathFactories();
  CConstantComposition composition(GetSquareFunction().Clone(), new CConstant(-3.f));
  std::unique_ptr<IConstant> back = MathTest::RoundTrip<IConstant>(composition);
  ASSERT_NE(back, nullptr);
  auto& read = dynamic_cast<CConstantComposition&>(*back);
  // The concrete classes are compared as well as the value, because another pair of members could
  // also produce 9.
  EXPECT_STREQ(read.GetFunction().GetTypeID(), GetIdentifier<TFunction<FunctionsLibrary::Square>>());
  EXPECT_STREQ(read.GetConstFunction().GetTypeID(), GetIdentifier<CConstant>());
  EXPECT_EQ(read.GetConstFunction().GetValue(), -3.f);
  EXPECT_EQ(read.GetValue(), 9.f);
}

TEST(ConstantComposition, UnreadableMembersFailTheReadAndLeaveDefaults) {
  MathTest::RegisterMathFactories();
  CRecordWriter nulls;
  nulls.Member("function", nullptr).Member("constFunction", nullptr);
  CRecordWriter none;
  // One record marks both members as null and the other leaves them out; both must fail in the
  // same way.
  const CRecordWriter* records[] = {&nulls, &none};
  for (const CRecordWriter* record : records) {
    // Before the load the target evaluates to exp(2), about 7.39, so a leftover member would show
    // up in the final check for 0.
    CConstantComposition target(GetExpFunction().Clone(), new CConstant(2.f));
    EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(*record), target));
    // After a failed read the curve is the shared identity itself, unlike in a newly built
    // composition, which holds a clone.
    EXPECT_EQ(&target.GetFunction(), &GetIdentityFunction());
    EXPECT_STREQ(target.GetConstFunction().GetTypeID(), GetIdentifier<CConstant>());
    EXPECT_EQ(target.GetValue(), 0.f);
  }
}

}  // namespace
