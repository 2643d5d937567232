/*
 * Takes each entry of the shared class table through the factory registry and checks that what
 * comes out is usable: created by identifier, stored and read back as text and in memory, and
 * cloned. The first test picks the interface type from the entry's interface identifier and hands
 * CheckClass a comparison that evaluates two objects at the same points. The second test checks
 * the refusals: a foreign interface or a lower-cased identifier must give null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Runtime/CObjectsFactory.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using Vexa::Core::GetIdentifier;
using Vexa::Runtime::CObjectsFactory;

namespace {

// Created by class identifier as its interface, a class reports that
// identifier, and its stored form (as XML text and in memory) and its clone
// are equal objects of the same class.
template <class I, class Evaluate>
void CheckClass(const MathTest::SMathClass& c, Evaluate evaluate) {
  std::unique_ptr<I> made(static_cast<I*>(CObjectsFactory::GetInstance().CreateAs(c.classId, c.interfaceId)));
  // A fatal assertion in this helper leaves the helper alone, so the calling loop still goes on to
  // the next class.
  ASSERT_NE(made, nullptr) << c.name;
  EXPECT_STREQ(made->GetTypeID(), c.classId) << c.name;
  bool read = false;
  std::unique_ptr<I> back = MathTest::LoadTypedRecord<I>(MathTest::StoreTypedRecord(made.get()), &read);
  ASSERT_NE(back, nullptr) << c.name;
  EXPECT_TRUE(read) << c.name;
  EXPECT_STREQ(back->GetTypeID(), c.classId) << c.name;
  evaluate(*made, *back, c.name);
  std::unique_ptr<I> inMemory = MathTest::RoundTripInMemory<I>(*made, &read);
  ASSERT_NE(inMemory, nullptr) << c.name;
  EXPECT_TRUE(read) << c.name;
  EXPECT_STREQ(inMemory->GetTypeID(), c.classId) << c.name;
  evaluate(*made, *inMemory, c.name);
  std::unique_ptr<I> clone(made->Clone());
  EXPECT_STREQ(clone->GetTypeID(), c.classId) << c.name;
  evaluate(*made, *clone, c.name);
}

TEST(MathClasses, EveryClassIsCreatedByIdentifierAndRoundTrips) {
  const float xs[] = {-2.f, -0.5f, 0.f, 0.5f, 2.f};
  for (const MathTest::SMathClass& c : MathTest::GetMathClasses()) {
    const std::string itf = c.interfaceId;
    if (itf == GetIdentifier<IFunction>()) {
      CheckClass<IFunction>(c, [&](const IFunction& a, const IFunction& b, const char* name) {
        for (float x : xs)
          EXPECT_TRUE(MathTest::Matches(b.GetValue(x), a.GetValue(x), 0)) << name << " " << x;
      });
    } else if (itf == GetIdentifier<IBinaryFunction>()) {
      CheckClass<IBinaryFunction>(
          c, [&](const IBinaryFunction& a, const IBinaryFunction& b, const char* name) {
            for (float x : xs)
              for (float y : xs)
                EXPECT_TRUE(MathTest::Matches(b.GetValue(x, y), a.GetValue(x, y), 0)) << name;
          });
    } else {
      // Anything that is neither a curve nor a surface has to be a constant. This assertion stands
      // in the test body, so an unexpected interface ends the whole test.
      ASSERT_EQ(itf, GetIdentifier<IConstant>()) << c.name;
      CheckClass<IConstant>(c, [&](const IConstant& a, const IConstant& b, const char* name) {
        EXPECT_EQ(b.GetValue(), a.GetValue()) << name;
      });
    }
  }
}

TEST(MathClasses, ClassesAreCreatedAsThemselvesButNotAsAnotherInterface) {
  // With the classes registered first, a null result below points to the interface or the
  // spelling, not to an empty registry.
  MathTest::RegisterMathFactories();
  auto& registry = CObjectsFactory::GetInstance();
  for (const MathTest::SMathClass& c : MathTest::GetMathClasses()) {
    for (const char* other :
         {GetIdentifier<IFunction>(), GetIdentifier<IBinaryFunction>(), GetIdentifier<IConstant>()}) {
      if (std::string(other) == c.interfaceId) continue;
      EXPECT_EQ(registry.CreateAs(c.classId, other), nullptr) << c.name;
    }
    // Identifiers compare case-sensitively.
    std::string lower = c.classId;
    // std::tolower is undefined for negative values other than EOF, hence the detour through
    // unsigned char.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // An identifier without capital letters is unchanged by the loop, and looking it up would
    // rightly succeed.
    if (lower != c.classId) {
      EXPECT_EQ(registry.CreateAs(lower.c_str(), c.interfaceId), nullptr) << c.name;
    }
  }
}

}  // namespace
