/*
 * Checks the function objects that wrap the library's curves and surfaces: their identifiers,
 * shared instances, clones, stored form and creation through the registry. Two tables pair each
 * shared accessor with the class identifier its object must report, and the tests loop over them.
 * Tests that load or create by identifier call RegisterMathFactories first, since the registry
 * turns an identifier into an object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "Runtime/CObjectsFactory.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using Vexa::Core::GetIdentifier;
using Vexa::Runtime::CObjectsFactory;

namespace {

// Keeps the table macros short, where the template argument is itself a template.
template <class T>
const char* IdOf() {
  return GetIdentifier<T>();
}

// Every shared accessor with the class its object must be.
struct SSharedUnary {
  // The accessor is stored instead of the object, so that a test can call it twice and compare the
  // addresses.
  IFunction& (*get)();
  const char* classId;
};
struct SSharedBinary {
  IBinaryFunction& (*get)();
  const char* classId;
};

// One name produces both halves of a row: SU(Cos) becomes { GetCosFunction,
// IdOf<TFunction<FunctionsLibrary::Cos>>() }. The accessor and its expected class therefore cannot
// drift apart in the table.
#define SU(F) \
  { Get##F##Function, IdOf<TFunction<FunctionsLibrary::F>>() }
#define SB(F) \
  { Get##F##Function, IdOf<TBinaryFunction<FunctionsLibrary::F>>() }

const SSharedUnary kSharedUnary[] = {
    SU(Identity), SU(Negate),   SU(Square),   SU(SquareRoot), SU(Exp),      SU(Log),      SU(NormExp),
    SU(NormLog),  SU(NormExp1), SU(NormLog1), SU(NormExp2),   SU(NormLog2), SU(NormExp3), SU(NormLog3),
    SU(Not),      SU(Cos),      SU(Sin),      SU(Tan),        SU(Cosh),     SU(Sinh),     SU(Tanh),
    SU(Floor),    SU(Ceil),     SU(Round),    SU(Abs),
};
const SSharedBinary kSharedBinary[] = {
    SB(X),           SB(Y),
    SB(Or),          SB(And),
    SB(Equality),    SB(NotEqual),
    SB(LowerThan),   SB(LowerThanEqual),
    SB(GreaterThan), SB(GreaterThanEqual),
    SB(Sum),         SB(Difference),
    SB(Product),     SB(Division),
    SB(Power),       SB(Min),
    SB(Max),         SB(Average),
};

#undef SU
#undef SB

TEST(LibraryFunctionObjects, EveryClassHasItsOwnRegistryFormIdentifier) {
  std::set<std::string> seen;
  for (const MathTest::SMathClass& c : MathTest::GetMathClasses()) {
    // The registry form of a GUID is 36 characters plus two braces. The length is asserted first
    // because index 37 is read below.
    ASSERT_EQ(std::strlen(c.classId), 38u) << c.name;
    EXPECT_EQ(c.classId[0], '{') << c.name;
    EXPECT_EQ(c.classId[37], '}') << c.name;
    // insert reports false in second when the text is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(seen.insert(c.classId).second) << c.name << " shares its identifier";
  }
  // The same set is used again, so an interface identifier may not equal a class identifier
  // either.
  for (const char* itf : {IdOf<IFunction>(), IdOf<IBinaryFunction>(), IdOf<IConstant>()})
    EXPECT_TRUE(seen.insert(itf).second) << itf;
}

TEST(LibraryFunctionObjects, SharedInstancesAreSingleObjectsOfTheirClass) {
  for (const SSharedUnary& s : kSharedUnary) {
    IFunction& first = s.get();
    // A second call must return the same address; an accessor that built a new object each time
    // would fail here.
    EXPECT_EQ(&first, &s.get());
    EXPECT_STREQ(first.GetTypeID(), s.classId);
  }
  for (const SSharedBinary& s : kSharedBinary) {
    IBinaryFunction& first = s.get();
    EXPECT_EQ(&first, &s.get());
    EXPECT_STREQ(first.GetTypeID(), s.classId);
  }
}

TEST(LibraryFunctionObjects, CloneIsANewObjectOfTheSameClassAndLeavesTheSharedOneAlone) {
  IFunction& shared = GetSquareRootFunction();
  std::unique_ptr<IFunction> clone(shared.Clone());
  EXPECT_NE(clone.get(), &shared);
  EXPECT_STREQ(clone->GetTypeID(), shared.GetTypeID());
  EXPECT_EQ(clone->GetValue(9.f), 3.f);
  // The clone is deleted before the shared object is used again, so the next check shows that the
  // two lifetimes are separate.
  clone.reset();
  EXPECT_EQ(shared.GetValue(16.f), 4.f);

  std::unique_ptr<IBinaryFunction> power(GetPowerFunction().Clone());
  EXPECT_NE(power.get(), &GetPowerFunction());
  EXPECT_STREQ(power->GetTypeID(), IdOf<TBinaryFunction<FunctionsLibrary::Power>>());
  EXPECT_EQ(power->GetValue(2.f, 3.f), 8.f);
}

TEST(LibraryFunctionObjects, StoredFormIsAnEmptyContent) {
  const std::string text = MathTest::StoreTypedRecord(&GetTanhFunction());
  // These functions have no state to store, so the type identifier is followed by an empty content
  // element. The fragment is searched for within the text, which leaves the surrounding record
  // free to differ.
  const std::string expected = std::string("<object><isNull>0</isNull><type>") +
                               IdOf<TFunction<FunctionsLibrary::Tanh>>() + "</type><content /></object>";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(LibraryFunctionObjects, StoredFunctionsComeBackAsTheirClassThroughTheRegistry) {
  // Must come before the first load, because the stored type identifier is resolved through the
  // registry.
  MathTest::RegisterMathFactories();
  const float xs[] = {-2.5f, 0.f, 0.5f, 3.f};
  for (const SSharedUnary& s : kSharedUnary) {
    std::unique_ptr<IFunction> back = MathTest::RoundTrip<IFunction>(s.get());
    ASSERT_NE(back, nullptr) << s.classId;
    EXPECT_STREQ(back->GetTypeID(), s.classId);
    for (float x : xs) EXPECT_TRUE(MathTest::Matches(back->GetValue(x), s.get().GetValue(x), 0)) << s.classId;
  }
  for (const SSharedBinary& s : kSharedBinary) {
    std::unique_ptr<IBinaryFunction> back = MathTest::RoundTrip<IBinaryFunction>(s.get());
    ASSERT_NE(back, nullptr) << s.classId;
    EXPECT_STREQ(back->GetTypeID(), s.classId);
    // Surfaces get the same first arguments as the curves, with the second argument held at 2.
    for (float x : xs) EXPECT_TRUE(MathTest::Matches(back->GetValue(x, 2.f), s.get().GetValue(x, 2.f), 0));
  }
  // The four classes without a shared instance.
  TFunction<FunctionsLibrary::TodB> todB;
  TFunction<FunctionsLibrary::FromdB> fromdB;
  TBinaryFunction<FunctionsLibrary::Distance> distance;
  TBinaryFunction<FunctionsLibrary::Module> module;
  // The four expected values are 20 * log10(100) = 40, 10^(0 / 20) = 1, |3 - 5| = 2 and sqrt(9 +
  // 16) = 5.
  EXPECT_EQ(MathTest::RoundTrip<IFunction>(todB)->GetValue(100.f), 40.f);
  EXPECT_EQ(MathTest::RoundTrip<IFunction>(fromdB)->GetValue(0.f), 1.f);
  EXPECT_EQ(MathTest::RoundTrip<IBinaryFunction>(distance)->GetValue(3.f, 5.f), 2.f);
  EXPECT_EQ(MathTest::RoundTrip<IBinaryFunction>(module)->GetValue(3.f, 4.f), 5.f);
}

TEST(LibraryFunctionObjects, RegistryCreatesEachClassAsItselfAndAsItsInterfaceOnly) {
  auto& registry = CObjectsFactory::GetInstance();
  MathTest::RegisterMathFactories();
  const char* sumId = IdOf<TBinaryFunction<FunctionsLibrary::Sum>>();
  // Create takes no interface identifier, so its result is cast to the concrete class. The
  // CreateAs result further down is cast to the interface that was asked for.
  std::unique_ptr<TBinaryFunction<FunctionsLibrary::Sum>> itself(
      static_cast<TBinaryFunction<FunctionsLibrary::Sum>*>(registry.Create(sumId)));
  ASSERT_NE(itself, nullptr);
  EXPECT_EQ(itself->GetValue(2.f, 3.f), 5.f);
  std::unique_ptr<IBinaryFunction> asInterface(
      static_cast<IBinaryFunction*>(registry.CreateAs(sumId, IdOf<IBinaryFunction>())));
  ASSERT_NE(asInterface, nullptr);
  EXPECT_EQ(asInterface->GetValue(2.f, 3.f), 5.f);
  // A surface class is not a curve.
  EXPECT_EQ(registry.CreateAs(sumId, IdOf<IFunction>()), nullptr);
}

}  // namespace
