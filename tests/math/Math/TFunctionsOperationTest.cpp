/*
 * Tests operations that fold a list of member functions into one value, such as f0 - f1 - f2. The
 * cases cover the arithmetic with empty lists and null members, ownership when the list shrinks or
 * a member is replaced, cloning, and the stored form. An operation has to be given its count
 * before its members, since indices outside the count are ignored. Tracked members report their
 * destruction to a counter, which is how the tests see who deleted what.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Math/CConstant.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "Math/TFunctionsOperation.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using MathTest::CTrackedFunction;
using Vexa::Core::GetIdentifier;

namespace {

using CSum = TFunctionsOperation<FunctionsLibrary::Sum>;
using CDifference = TFunctionsOperation<FunctionsLibrary::Difference>;
using CDivision = TFunctionsOperation<FunctionsLibrary::Division>;
using CProduct = TFunctionsOperation<FunctionsLibrary::Product>;

// Gives the case table one plain function pointer type for four different classes. The argument 1
// makes the operation own its members.
template <class T>
TNFunctionsAggregate<IFunction>* Make() {
  return new T(1);
}

const float kNull = NAN;  // marks a null member in the table

// An owning operation with constant members (NaN entries stay null).
std::unique_ptr<TNFunctionsAggregate<IFunction>> Fill(TNFunctionsAggregate<IFunction>* op,
                                                      const std::vector<float>& members) {
  // Ownership is taken before anything else, so the operation is freed even if filling it throws.
  std::unique_ptr<TNFunctionsAggregate<IFunction>> owner(op);
  owner->SetCount(static_cast<int>(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    // NaN compares unequal even to itself, so the marker has to be recognized with isnan. A marked
    // entry is left as SetCount made it, which is null.
    if (!std::isnan(members[i])) owner->SetFunction(static_cast<int>(i), new CConstantFunction(members[i]));
  }
  return owner;
}

// The first member supplies the starting value and the others are applied from left to right: 12 /
// 2 / 3 = 2. A null first member starts the fold at 0, so {null, 5} gives 0 - 5 = -5 for the
// difference and 0 * 5 = 0 for the product. A later null is skipped: {10, null, 3} gives 7. An
// empty list gives 0, for the product as well.
TEST(FunctionsOperations, FoldTheirOperationOverTheMembersInOrder) {
  struct SCase {
    const char* name;
    TNFunctionsAggregate<IFunction>* (*make)();
    std::vector<float> members;
    float expected;
  } cases[] = {
      {"sum", Make<CSum>, {1, 2, 3}, 6},
      {"difference", Make<CDifference>, {10, 2, 3}, 5},
      {"quotient", Make<CDivision>, {12, 2, 3}, 2},
      {"product", Make<CProduct>, {2, 3, 4}, 24},
      {"empty sum", Make<CSum>, {}, 0},
      {"empty difference", Make<CDifference>, {}, 0},
      {"empty quotient", Make<CDivision>, {}, 0},
      {"empty product", Make<CProduct>, {}, 0},
      {"sum from null", Make<CSum>, {kNull, 5}, 5},
      {"difference from null", Make<CDifference>, {kNull, 5}, -5},
      {"product from null", Make<CProduct>, {kNull, 5}, 0},
      {"quotient from null", Make<CDivision>, {kNull, 5}, 0},
      {"difference skips null", Make<CDifference>, {10, kNull, 3}, 7},
      {"single member", Make<CProduct>, {-2.5f}, -2.5f},
      {"quotient by zero", Make<CDivision>, {1, 0}, INFINITY},
  };
  for (const SCase& c : cases) {
    auto op = Fill(c.make(), c.members);
    // The members are constants, so the argument has no influence. Exact comparison also works for
    // the infinite quotient.
    EXPECT_EQ(op->GetValue(0.5f), c.expected) << c.name;
  }
}

TEST(FunctionsOperations, MembersAreEvaluatedAtTheArgument) {
  CSum sum;
  sum.SetCount(2);
  // A default-constructed operation borrows its members, so the shared objects can be passed
  // without being deleted with it.
  sum.SetFunction(0, &GetSquareFunction());
  sum.SetFunction(1, &GetIdentityFunction());
  EXPECT_EQ(sum.GetValue(3.f), 12.f);  // 9 + 3
}

TEST(FunctionsOperations, ShrinkingDeletesDroppedMembersOnlyWhenOwning) {
  for (int owning : {1, 0}) {
    // Locals are destroyed in reverse order: first op, then keep, then this counter. The tracked
    // objects write to the counter when they die, so it has to be declared before both.
    int destroyed = 0;
    std::vector<std::unique_ptr<CTrackedFunction>> keep;  // frees the borrowed ones
    CSum op(owning);
    op.SetCount(3);
    for (int i = 0; i < 3; ++i) {
      auto* f = new CTrackedFunction(1.f, &destroyed);
      if (!owning) keep.emplace_back(f);
      op.SetFunction(i, f);
    }
    op.SetCount(1);
    // Entries 1 and 2 were dropped. When the operation borrows, they are still alive in keep.
    EXPECT_EQ(destroyed, owning ? 2 : 0) << owning;
    EXPECT_EQ(op.GetValue(0.f), 1.f);
    op.SetCount(3);  // the new entries are empty
    EXPECT_EQ(op.GetFunction(1), nullptr);
    EXPECT_EQ(op.GetFunction(2), nullptr);
    // The two empty entries are skipped, so the sum is still that of the one remaining member.
    EXPECT_EQ(op.GetValue(0.f), 1.f);
  }
}

TEST(FunctionsOperations, SetFunctionReplacesInsideTheCountAndIgnoresOtherIndices) {
  int destroyed = 0;
  CProduct op(1);
  op.SetCount(2);
  op.SetFunction(0, new CTrackedFunction(2.f, &destroyed));
  op.SetFunction(1, new CTrackedFunction(3.f, &destroyed));
  op.SetFunction(1, new CTrackedFunction(5.f, &destroyed));
  // Replacing the 3 by the 5 deleted the 3 at once; the product is now 2 * 5.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(op.GetValue(0.f), 10.f);

  // This object lives on the stack. The operation owns its members, so it must not take the
  // pointer at an index outside 0 to 1.
  CTrackedFunction outside(7.f);
  op.SetFunction(2, &outside);
  op.SetFunction(-1, &outside);
  EXPECT_EQ(op.GetCount(), 2);
  EXPECT_EQ(op.GetValue(0.f), 10.f);
  // Deleting the old member before comparing the pointers would leave the operation holding a dead
  // object.
  op.SetFunction(0, op.GetFunction(0));  // the same object again is kept, not deleted
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(op.GetValue(0.f), 10.f);
}

TEST(FunctionsOperations, CloneOfABorrowingOperationOwnsItsOwnMembers) {
  int destroyed = 0;
  // Declared outside the block so that the clone outlives both the source and the members it
  // borrowed.
  std::unique_ptr<IFunction> clone;
  {
    CTrackedFunction a(4.f, &destroyed), b(6.f, &destroyed);
    CDifference op;  // borrows
    op.SetCount(3);
    op.SetFunction(0, &a);
    // Entry 1 stays null and the clone has to keep that gap. Its value is 4 - 6 = -2.
    op.SetFunction(2, &b);
    clone.reset(op.Clone());
  }
  EXPECT_EQ(destroyed, 2);  // only the originals
  EXPECT_STREQ(clone->GetTypeID(), GetIdentifier<CDifference>());
  EXPECT_EQ(clone->GetValue(0.f), -2.f);
  auto& copy = dynamic_cast<CDifference&>(*clone);
  EXPECT_EQ(copy.GetOwnsFunctions(), 1);
  EXPECT_EQ(copy.GetFunction(1), nullptr);
  clone.reset();
  // The copies report to the same counter as their originals, so the clone's two members bring it
  // from 2 to 4.
  EXPECT_EQ(destroyed, 4);
}

TEST(FunctionsOperations, StoredMembersComeBackWithTheirClassesAndNulls) {
  MathTest::RegisterMathFactories();
  CSum op;
  op.SetCount(3);
  CConstantFunction one(1.f);
  op.SetFunction(0, &one);
  op.SetFunction(2, &GetIdentityFunction());

  const std::string text = MathTest::StoreTypedRecord(&op);
  // Items are numbered from 0 and null entries keep their place: item1 holds just isNull = 1, with
  // no type or content. The constant stores its value, while the identity has nothing to store.
  const std::string expected =
      std::string("<functions><itemCount>3</itemCount><item0><isNull>0</isNull><type>") +
      GetIdentifier<CConstantFunction>() +
      "</type><content><value>1</value></content></item0><item1><isNull>1</isNull>"
      "</item1><item2><isNull>0</isNull><type>" +
      GetIdentifier<TFunction<FunctionsLibrary::Identity>>() + "</type><content /></item2></functions>";
  EXPECT_NE(text.find(expected), std::string::npos) << text;

  std::unique_ptr<IFunction> back = MathTest::LoadTypedRecord<IFunction>(text);
  ASSERT_NE(back, nullptr);
  auto& read = dynamic_cast<CSum&>(*back);
  EXPECT_EQ(read.GetOwnsFunctions(), 1);
  ASSERT_EQ(read.GetCount(), 3);
  EXPECT_STREQ(read.GetFunction(0)->GetTypeID(), GetIdentifier<CConstantFunction>());
  EXPECT_EQ(read.GetFunction(1), nullptr);
  // Loading builds a new object for each stored member, even where a shared instance was stored.
  // The result owns its members and could not own a shared one.
  EXPECT_NE(read.GetFunction(2), &GetIdentityFunction());
  EXPECT_STREQ(read.GetFunction(2)->GetTypeID(), GetIdentifier<TFunction<FunctionsLibrary::Identity>>());
  EXPECT_EQ(read.GetValue(5.f), 6.f);
}

TEST(FunctionsOperations, UnreadableStoredListLeavesTheOperationEmpty) {
  MathTest::RegisterMathFactories();
  CConstantFunction one(1.f);
  CTrackedFunction unregistered(2.f);
  // itemCount 3 of which the second names an unregistered class.
  MathTest::CRecordWriter unknownItem;
  // Its first item is readable, so the load has to discard what it had already read when the
  // second one fails.
  unknownItem.Int("itemCount", 3).Member("item0", &one).Member("item1", &unregistered).Member("item2", &one);
  MathTest::CRecordWriter missingItem;
  missingItem.Int("itemCount", 2).Member("item0", &one);
  MathTest::CRecordWriter negativeCount;
  negativeCount.Int("itemCount", -1).Member("item0", &one);
  MathTest::CRecordWriter absurdCount;
  absurdCount.Int("itemCount", 2000000000).Member("item0", &one);
  MathTest::CRecordWriter noCount;
  noCount.Member("item0", &one);

  const MathTest::CRecordWriter* lists[] = {&unknownItem, &missingItem, &negativeCount, &absurdCount,
                                            &noCount};
  for (const MathTest::CRecordWriter* list : lists) {
    // Puts the list under the name "functions", where an operation keeps its members, so that each
    // bad list can be fed to a real load.
    struct SOperation : Vexa::Serialization::ISerialize {
      const MathTest::CRecordWriter* list;
      bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
        return stream.WriteObject("functions", *list);
      }
    } stored;
    stored.list = list;
    int destroyed = 0;
    CSum op(1);
    op.SetCount(1);
    // An earlier member shows that a failed load does not keep the old state: it is deleted and
    // the operation ends with count 0 and value 0.
    op.SetFunction(0, new CTrackedFunction(9.f, &destroyed));
    EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(stored), op));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(op.GetCount(), 0);
    EXPECT_EQ(op.GetValue(1.f), 0.f);
  }
}

}  // namespace
