/*
 * Tests combinations that evaluate two members and join the results with a binary function, in
 * versions for curves, surfaces and constants. Combinations that borrow are set against
 * combinations that own, and the tests check that shared instances survive cloning and deletion.
 * Loading replaces unreadable parts by defaults while still reporting failure. The last tests
 * compare direct evaluation, bit for bit, with members hidden behind proxies, and check that a
 * constant changed later takes effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "Math/TNFunctionsCombination.h"
#include "Runtime/CObjectsFactory.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using MathTest::CRecordWriter;
using MathTest::CTrackedFunction;
using Vexa::Core::GetIdentifier;
using Vexa::Runtime::CObjectsFactory;

namespace {

template <class T, class I>
std::unique_ptr<I> CreateThroughRegistry() {
  MathTest::RegisterMathFactories();
  return std::unique_ptr<I>(
      static_cast<I*>(CObjectsFactory::GetInstance().CreateAs(GetIdentifier<T>(), GetIdentifier<I>())));
}

TEST(FunctionsCombinations, FactoryMadeCombinationsUseTheSharedDefaults) {
  auto curve = CreateThroughRegistry<CFunctionsCombination, IFunction>();
  auto surface = CreateThroughRegistry<CBinaryFunctionsCombination, IBinaryFunction>();
  auto constant = CreateThroughRegistry<CConstantsCombination, IConstant>();
  ASSERT_TRUE(curve && surface && constant);
  // The default joins two identities by their average: (7 + 7) / 2 = 7. For the surface the
  // average of both arguments is (1 + 2) / 2 = 1.5.
  EXPECT_EQ(curve->GetValue(7.f), 7.f);
  EXPECT_EQ(surface->GetValue(1.f, 2.f), 1.5f);
  EXPECT_EQ(constant->GetValue(), 0.f);
  const auto& c = dynamic_cast<const CFunctionsCombination&>(*curve);
  EXPECT_EQ(&c.GetFunc1(), &GetIdentityFunction());
  EXPECT_EQ(&c.GetCombineFunction(), &GetAverageFunction());
  // The defaults are the shared objects themselves, so the combination must not delete them.
  EXPECT_EQ(c.GetOwned(), 0);
}

TEST(FunctionsCombinations, EvaluateFirstMemberThenSecondOnceEach) {
  std::vector<float> log;
  CTrackedFunction first(10.f, nullptr, &log), second(4.f, nullptr, &log);
  CFunctionsCombination combination(&first, &second, &GetDifferenceFunction(), 0);
  EXPECT_EQ(combination.GetValue(0.f), 6.f);
  // Each tracked member adds its value to the log when evaluated. Comparing the whole vector
  // therefore checks the order and that neither was called twice.
  EXPECT_EQ(log, (std::vector<float>{10.f, 4.f}));

  CBinaryFunctionsCombination surfaces(&GetXFunction(), &GetYFunction(), &GetDivisionFunction(), 0);
  // The members pick out 9 and 3, and 9 / 3 = 3. With the order swapped the result would be a
  // third.
  EXPECT_EQ(surfaces.GetValue(9.f, 3.f), 3.f);
  CConstant two(2.f), ten(10.f);
  CConstantsCombination constants(&two, &ten, &GetPowerFunction(), 0);
  EXPECT_EQ(constants.GetValue(), 1024.f);
}

TEST(FunctionsCombinations, OwningCombinationDeletesItsMembers) {
  int destroyed = 0;
  {
    // One flag covers all three arguments, so the sum has to be a clone here; an owned shared
    // instance would be deleted with the combination.
    CFunctionsCombination owning(new CTrackedFunction(1.f, &destroyed), new CTrackedFunction(2.f, &destroyed),
                                 GetSumFunction().Clone(), 1);
    EXPECT_EQ(owning.GetValue(0.f), 3.f);
  }
  EXPECT_EQ(destroyed, 2);
  CTrackedFunction a(1.f, &destroyed), b(2.f, &destroyed);
  { CFunctionsCombination borrowing(&a, &b, &GetSumFunction(), 0); }
  // The counter is read while a and b are still in scope, so a change from 2 could come only from
  // the borrowing combination.
  EXPECT_EQ(destroyed, 2);
}

TEST(FunctionsCombinations, CloneOwnsPrivateCopiesAndLeavesSharedInstancesAlone) {
  auto made = CreateThroughRegistry<CFunctionsCombination, IFunction>();
  std::unique_ptr<IFunction> clone(made->Clone());
  const auto& copy = dynamic_cast<const CFunctionsCombination&>(*clone);
  EXPECT_EQ(copy.GetOwned(), 1);
  EXPECT_NE(&copy.GetFunc1(), &GetIdentityFunction());
  EXPECT_NE(&copy.GetFunc2(), &GetIdentityFunction());
  EXPECT_NE(&copy.GetCombineFunction(), &GetAverageFunction());
  clone.reset();
  // Using the shared functions after the clone is gone shows that it deleted its own copies and
  // not these.
  EXPECT_EQ(GetIdentityFunction().GetValue(2.f), 2.f);
  EXPECT_EQ(GetAverageFunction().GetValue(2.f, 4.f), 3.f);

  // The constants' embedded defaults are copied too, not shared with the source.
  auto constants = CreateThroughRegistry<CConstantsCombination, IConstant>();
  // The source is destroyed before the clone is evaluated, so a clone still pointing into the
  // source would read freed memory.
  std::unique_ptr<IConstant> constantsClone(constants->Clone());
  constants.reset();
  EXPECT_EQ(constantsClone->GetValue(), 0.f);
}

TEST(FunctionsCombinations, StoredMembersComeBackWithTheirClasses) {
  MathTest::RegisterMathFactories();
  CConstantFunction three(3.f);
  CFunctionsCombination curve(&three, &GetSquareFunction(), &GetProductFunction(), 0);
  std::unique_ptr<IFunction> curveBack = MathTest::RoundTrip<IFunction>(curve);
  ASSERT_NE(curveBack, nullptr);
  // The constant 3 times the square of 2 is 12. The surface below gives max(2, 5) + 1 = 6, and the
  // constants give |4 - 6| = 2.
  EXPECT_EQ(curveBack->GetValue(2.f), 12.f);
  EXPECT_EQ(dynamic_cast<CFunctionsCombination&>(*curveBack).GetOwned(), 1);

  CConstantBinaryFunction one(1.f);
  CBinaryFunctionsCombination surface(&GetMaxFunction(), &one, &GetSumFunction(), 0);
  std::unique_ptr<IBinaryFunction> surfaceBack = MathTest::RoundTrip<IBinaryFunction>(surface);
  ASSERT_NE(surfaceBack, nullptr);
  EXPECT_EQ(surfaceBack->GetValue(2.f, 5.f), 6.f);

  CConstant a(4.f), b(6.f);
  TBinaryFunction<FunctionsLibrary::Distance> distance;
  CConstantsCombination constants(&a, &b, &distance, 0);
  std::unique_ptr<IConstant> constantsBack = MathTest::RoundTrip<IConstant>(constants);
  ASSERT_NE(constantsBack, nullptr);
  EXPECT_EQ(constantsBack->GetValue(), 2.f);
}

TEST(FunctionsCombinations, MissingCombineFunctionFailsButLeavesAPrivateAverage) {
  MathTest::RegisterMathFactories();
  CRecordWriter record;
  // Both members are readable and the combine function is absent. The load returns false but keeps
  // the two members and fills the gap with an average of its own.
  record.Member("func1", &GetSquareFunction()).Member("func2", &GetIdentityFunction());
  CFunctionsCombination target;
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(record), target));
  EXPECT_EQ(target.GetOwned(), 1);
  EXPECT_NE(&target.GetCombineFunction(), &GetAverageFunction());
  // Same class as the shared average at a different address: the target owns its parts after a
  // load, so it needs a private copy.
  EXPECT_STREQ(target.GetCombineFunction().GetTypeID(), GetAverageFunction().GetTypeID());
  EXPECT_EQ(target.GetValue(4.f), 10.f);  // (16 + 4) / 2
}

TEST(FunctionsCombinations, NullOrUnknownMembersAreReplacedByDefaults) {
  MathTest::RegisterMathFactories();
  CTrackedFunction unregistered(5.f);
  CRecordWriter record;
  // One record serves all three kinds of combination, because they store their parts under the
  // same three names.
  record.Member("func1", nullptr).Member("func2", &unregistered).Member("combineFunction", nullptr);

  // Starts with squares and a sum so that leftovers would show: at 3 the old parts give 9 + 9 =
  // 18, the defaults give 3.
  CFunctionsCombination curve(GetSquareFunction().Clone(), GetSquareFunction().Clone(),
                              GetSumFunction().Clone(), 1);
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(record), curve));
  EXPECT_EQ(curve.GetValue(3.f), 3.f);  // average of two identities

  CBinaryFunctionsCombination surface;
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(record), surface));
  // The default surface members return the first and second argument, so the average is (1 + 3) /
  // 2 = 2.
  EXPECT_EQ(surface.GetValue(1.f, 3.f), 2.f);

  CConstantsCombination constants;
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(record), constants));
  EXPECT_EQ(constants.GetValue(), 0.f);
  EXPECT_EQ(constants.GetOwned(), 1);
}

// The same member behind a proxy: a class the combination does not know, so
// it takes the general road of one call per member.
IFunction* Hidden(const IFunction& function) {
  // The proxy gets a clone and owns it, so the caller keeps its function and becomes the owner of
  // the returned proxy.
  auto* proxy = new CFunctionProxy;
  proxy->SetFunction(function.Clone(), 1);
  return proxy;
}

IBinaryFunction* Hidden(const IBinaryFunction& function) {
  auto* proxy = new CBinaryFunctionProxy;
  proxy->SetFunction(function.Clone(), 1);
  return proxy;
}

// Plain == would treat 0 and -0 as equal and a NaN as different from itself. Comparing the bytes
// tells the zeros apart and accepts a NaN with the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FunctionsCombinations, ArithmeticOnTheVariableAndConstantsGivesTheBitsOfTheCalls) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Chosen for the edges of float arithmetic: both zeros, a subnormal (1e-40), a value near the
  // maximum whose double overflows to infinity (3e38), both infinities and NaN.
  const float values[] = {0.f, -0.f, 1.f, -3.5f, 1e-40f, 3e38f, inf, -inf, nan};
  IBinaryFunction* const operations[] = {&GetSumFunction(),     &GetDifferenceFunction(),
                                         &GetProductFunction(), &GetDivisionFunction(),
                                         &GetPowerFunction(),   &GetMaxFunction()};
  for (IBinaryFunction* operation : operations) {
    for (float constant : values) {
      // Adds the operation and the constant to each failure message from the inner loop, which
      // prints just x itself.
      SCOPED_TRACE(testing::Message() << operation->GetTypeID() << " with " << constant);
      // x op c, c op x, and (x op c) op x nested, each both ways.
      const CConstantFunction c(constant);
      // Owning combinations need heap objects of their own, so the stack constant and the shared
      // functions are passed as clones.
      CFunctionsCombination xc(GetIdentityFunction().Clone(), c.Clone(), operation->Clone(), 1);
      CFunctionsCombination xcHidden(Hidden(GetIdentityFunction()), Hidden(c), Hidden(*operation), 1);
      CFunctionsCombination cx(c.Clone(), GetIdentityFunction().Clone(), operation->Clone(), 1);
      CFunctionsCombination cxHidden(Hidden(c), Hidden(GetIdentityFunction()), Hidden(*operation), 1);
      CFunctionsCombination nested(xc.Clone(), GetIdentityFunction().Clone(), operation->Clone(), 1);
      // The inner combination is built from proxies and then wrapped in one more, so both levels
      // go through calls. With a difference, c = 1 and x = -3.5, both forms compute (-3.5 - 1) +
      // 3.5 = -1.
      CFunctionsCombination nestedHidden(Hidden(xcHidden), Hidden(GetIdentityFunction()), Hidden(*operation),
                                         1);
      for (float x : values) {
        EXPECT_TRUE(SameBits(xcHidden.GetValue(x), xc.GetValue(x))) << x;
        EXPECT_TRUE(SameBits(cxHidden.GetValue(x), cx.GetValue(x))) << x;
        EXPECT_TRUE(SameBits(nestedHidden.GetValue(x), nested.GetValue(x))) << x;
      }
    }
  }
}

TEST(FunctionsCombinations, ConstantMembersAreReadWhereTheyAreNow) {
  MathTest::RegisterMathFactories();
  // The combination owns this constant. The raw pointer is kept to change the value later and is
  // valid until source is reset.
  auto* constant = new CConstantFunction(2.f);
  auto source = std::make_unique<CFunctionsCombination>(GetIdentityFunction().Clone(), constant,
                                                        GetProductFunction().Clone(), 1);
  // Evaluating before the change matters: a value remembered from this first call would still give
  // 6 afterwards, not 3 * 5 = 15.
  EXPECT_EQ(6.f, source->GetValue(3.f));
  // A value set later counts, as it does for a parameter of a formula.
  constant->SetValue(5.f);
  EXPECT_EQ(15.f, source->GetValue(3.f));
  // A copy and a stored copy read their own members, also once the source is gone.
  std::unique_ptr<IFunction> copy(source->Clone());
  std::unique_ptr<IFunction> stored = MathTest::RoundTrip(*source);
  ASSERT_NE(stored, nullptr);
  // Both copies were made while the value was 5. The source now gives 3 * 7 = 21, while the copies
  // stay at 15 because their constants are separate objects.
  constant->SetValue(7.f);
  EXPECT_EQ(21.f, source->GetValue(3.f));
  source.reset();
  EXPECT_EQ(15.f, copy->GetValue(3.f));
  EXPECT_EQ(15.f, stored->GetValue(3.f));
}

}  // namespace
