/*
 * Checks an object that gathers interfaces at run time under text identifiers. Each interface
 * arrives in a holder allocated with new, which the object takes over whether it accepts or
 * refuses it. The holder's flag decides about the held object: with 1 it is deleted along with the
 * holder, with 0 it is left alone. Counting destructor calls makes this visible.
 */
#include <gtest/gtest.h>

#include "Core/TOwnership.h"
#include "Runtime/CDynamicObject.h"

namespace {

using Vexa::Core::TOwnership;
using Vexa::Runtime::CDynamicObject;

struct Tracked {
  explicit Tracked(int* deaths) : deaths(deaths) {}
  virtual ~Tracked() { ++*deaths; }
  int* deaths;
};

TEST(DynamicObject, HandsOutTheHeldInterfaceByIdentifier) {
  int deaths = 0;
  Tracked a(&deaths);
  CDynamicObject obj;
  ASSERT_TRUE(obj.AddInterface(new TOwnership<Tracked>(&a, 0), "{A}"));
  EXPECT_EQ(obj.GetInterface("{A}"), &a);
  EXPECT_EQ(obj.GetConstInterface("{A}"), &a);
  // Identifiers are case-sensitive, so "{a}" does not find "{A}".
  EXPECT_EQ(obj.GetInterface("{a}"), nullptr);
  EXPECT_EQ(obj.GetInterface("{B}"), nullptr);
  EXPECT_EQ(obj.GetInterface(nullptr), nullptr);
}

TEST(DynamicObject, DuplicateIdentifierKeepsFirstAndDestroysTheNewHolder) {
  int deaths = 0;
  auto* first = new Tracked(&deaths);
  auto* second = new Tracked(&deaths);
  {
    CDynamicObject obj;
    ASSERT_TRUE(obj.AddInterface(new TOwnership<Tracked>(first, 1), "{A}"));
    EXPECT_FALSE(obj.AddInterface(new TOwnership<Tracked>(second, 1), "{A}"));
    EXPECT_EQ(deaths, 1);  // the refused, owning holder took its object along
    EXPECT_EQ(obj.GetInterface("{A}"), first);
  }
  EXPECT_EQ(deaths, 2);  // the dynamic object destroyed its holder
}

TEST(DynamicObject, NonOwningHolderLeavesObjectAlive) {
  int deaths = 0;
  Tracked a(&deaths);
  {
    CDynamicObject obj;
    obj.AddInterface(new TOwnership<Tracked>(&a, 0), "{A}");
  }
  EXPECT_EQ(deaths, 0);
}

TEST(DynamicObject, TypeInfoNamesTheClass) {
  CDynamicObject obj;
  EXPECT_STREQ(obj.GetTypeInfo().GetTypeName(), "CDynamicObject");
  EXPECT_STREQ(obj.GetTypeInfo().GetTypeID(), Vexa::Core::GetIdentifier<CDynamicObject>());
  // A braced identifier has 32 hexadecimal digits, four hyphens and two braces, which makes 38
  // characters.
  EXPECT_EQ(std::string(obj.GetTypeInfo().GetTypeID()).size(), 38u);
}

}  // namespace
