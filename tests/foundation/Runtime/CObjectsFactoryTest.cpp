/*
 * Checks object creation by identifier at two levels. A typed factory serves exactly one pair of
 * class and interface, and the process-wide registry maps such pairs to factories and passes
 * requests on. Creating a class as itself is simply the pair in which both identifiers are equal.
 * The registry keeps its entries between tests, so registration happens once through a shared
 * function, and tests that need the entries call it first.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"

namespace runtime_test {

class IShape {
 public:
  virtual int Sides() const = 0;
  virtual ~IShape() = default;
};

// A second base first, so the IShape subobject sits at an offset: a factory
// that handed out the object's address instead of the interface's would fail.
class CPadding {
 public:
  virtual ~CPadding() = default;
  double pad = 1.0;
};

// Sides returns 3 here and 4 for the square, so the number tells which class a factory really
// created.
class CTriangle : public CPadding, public virtual IShape {
 public:
  int Sides() const override { return 3; }
};

class CSquare : public virtual IShape {
 public:
  int Sides() const override { return 4; }
};

}  // namespace runtime_test

// The triangle's identifier mixes upper and lower case, so both its lower-cased and its
// upper-cased form differ from it in the byte comparison test.
VEXA_IDENTIFIER(runtime_test::IShape, "{0B1E5C7D-2F44-4A8B-9C3D-7E6F1A2B3C4D}")
VEXA_IDENTIFIER(runtime_test::CTriangle, "{A1B2c3D4-E5F6-4789-8ABC-DEF012345678}")
VEXA_IDENTIFIER(runtime_test::CSquare, "{11111111-2222-4333-8444-555555555555}")

namespace {

using namespace Vexa::Runtime;
using runtime_test::CSquare;
using runtime_test::CTriangle;
using runtime_test::IShape;
using Vexa::Core::GetIdentifier;

const char* kTriangle = GetIdentifier<CTriangle>();
const char* kSquare = GetIdentifier<CSquare>();
const char* kShape = GetIdentifier<IShape>();

// The process-wide registry is shared by all tests: register once.
struct Registered {
  // The registry refuses a pair it already has, so a second run would yield false; the results are
  // stored for the tests to assert.
  Registered() {
    auto& reg = CObjectsFactory::GetInstance();
    tri = reg.Register(kTriangle, kTriangle, &TObjectFactory<CTriangle>::GetInstance());
    triAsShape = reg.Register(kTriangle, kShape, &TObjectFactory<CTriangle, IShape>::GetInstance());
    // The square is left without an entry for itself, and a later test depends on that gap.
    squareAsShapeOnly = reg.Register(kSquare, kShape, &TObjectFactory<CSquare, IShape>::GetInstance());
  }
  bool tri, triAsShape, squareAsShapeOnly;
};
const Registered& Registry() {
  // A local static is built on the first call only, so the tests work in any order and when run
  // singly.
  static Registered r;
  return r;
}

TEST(ObjectFactory, TypedFactoryCreatesOnlyItsOwnPair) {
  IObjectFactory& f = TObjectFactory<CTriangle, IShape>::GetInstance();
  // The cast goes straight to the requested interface, so the factory must already have returned
  // that subobject's address.
  std::unique_ptr<IShape> shape(static_cast<IShape*>(f.CreateAs(kTriangle, kShape)));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Sides(), 3);

  // In turn: another class, the class as itself, an identifier that is not its interface, and a
  // null class.
  struct Case {
    const char* cls;
    const char* itf;
  } refused[] = {{kSquare, kShape}, {kTriangle, kTriangle}, {kTriangle, kSquare}, {nullptr, kShape}};
  for (const Case& c : refused) EXPECT_EQ(f.CreateAs(c.cls, c.itf), nullptr);
  // Create asks for the class as itself, which an interface factory is not.
  EXPECT_EQ(f.Create(kTriangle), nullptr);
}

TEST(ObjectFactory, SelfFactoryCreatesWithCreate) {
  std::unique_ptr<CTriangle> t(
      static_cast<CTriangle*>(TObjectFactory<CTriangle>::GetInstance().Create(kTriangle)));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Sides(), 3);
}

TEST(ObjectsFactory, CreatesRegisteredPairsThroughTheRightInterface) {
  ASSERT_TRUE(Registry().tri);
  auto& reg = CObjectsFactory::GetInstance();
  std::unique_ptr<IShape> shape(static_cast<IShape*>(reg.CreateAs(kTriangle, kShape)));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Sides(), 3);
  std::unique_ptr<CTriangle> self(static_cast<CTriangle*>(reg.Create(kTriangle)));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->Sides(), 3);
}

TEST(ObjectsFactory, IdentifiersAreComparedByteForByte) {
  Registry();
  auto& reg = CObjectsFactory::GetInstance();
  std::string lower = kTriangle, upper = kTriangle, unbraced = kTriangle;
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char& c : lower) c = (char)std::tolower((unsigned char)c);
  for (char& c : upper) c = (char)std::toupper((unsigned char)c);
  // Drops the first and last character, the two braces.
  unbraced = unbraced.substr(1, unbraced.size() - 2);
  for (const std::string& variant : {lower, upper, unbraced, std::string(" ") + kTriangle}) {
    // Makes sure the variant really differs; otherwise the lookup would rightly succeed.
    ASSERT_NE(variant, kTriangle);
    EXPECT_EQ(reg.CreateAs(variant.c_str(), kShape), nullptr) << variant;
  }
}

TEST(ObjectsFactory, ClassRegisteredOnlyAsInterfaceIsNotCreatableAsItself) {
  ASSERT_TRUE(Registry().squareAsShapeOnly);
  auto& reg = CObjectsFactory::GetInstance();
  // Create looks for the pair of square and square, and the entry under the shape interface does
  // not answer it.
  EXPECT_EQ(reg.Create(kSquare), nullptr);
  std::unique_ptr<IShape> s(static_cast<IShape*>(reg.CreateAs(kSquare, kShape)));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Sides(), 4);
}

TEST(ObjectsFactory, DuplicateRegistrationKeepsTheFirstFactory) {
  Registry();
  auto& reg = CObjectsFactory::GetInstance();
  // A factory of another class under the triangle's key would create squares.
  const int refusedBefore = reg.GetRefusedCount();
  // The pair is taken since the shared registration, so this call must fail and leave the entry
  // alone.
  EXPECT_FALSE(reg.Register(kTriangle, kShape, &TObjectFactory<CSquare, IShape>::GetInstance()));
  // The tally belongs to the whole process, so only its increase is meaningful.
  EXPECT_EQ(reg.GetRefusedCount(), refusedBefore + 1);
  std::unique_ptr<IShape> s(static_cast<IShape*>(reg.CreateAs(kTriangle, kShape)));
  ASSERT_NE(s, nullptr);
  // Three sides prove that the triangle's factory is still in place; a replaced entry would give
  // four.
  EXPECT_EQ(s->Sides(), 3);
}

TEST(ObjectsFactory, UnknownOrNullIdentifiersGiveNull) {
  auto& reg = CObjectsFactory::GetInstance();
  EXPECT_EQ(reg.Create("{00000000-0000-0000-0000-000000000000}"), nullptr);
  EXPECT_EQ(reg.CreateAs(nullptr, kShape), nullptr);
  EXPECT_EQ(reg.CreateAs(kTriangle, nullptr), nullptr);
  // This pair is not registered anywhere here, so the refusal comes from the null factory and not
  // from a duplicate.
  EXPECT_FALSE(reg.Register(kTriangle, kSquare, nullptr));
}

}  // namespace
