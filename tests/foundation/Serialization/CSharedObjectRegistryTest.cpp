/*
 * Checks the map that finds shared holders by a text key. The map leaves reference counts alone,
 * so the tests release each holder themselves, whether its entry was removed, refused or left in
 * place. The last test uses the one instance that the whole process shares.
 */
#include "Serialization/CSharedObjectRegistry.h"

#include <gtest/gtest.h>

#include "Core/TOwnership.h"

using Vexa::Serialization::CSharedObjectHolder;
using Vexa::Serialization::CSharedObjectRegistry;

namespace {

// A holder of nothing, released by the test.
CSharedObjectHolder* NewHolder() { return new CSharedObjectHolder(static_cast<Vexa::Core::IVoid*>(nullptr)); }

// On Windows the two paths would normally name the same file, yet they are separate entries,
// because keys are compared as texts and not as paths. An added blank, a leading part, an empty or
// a null key finds nothing.
TEST(SharedObjectRegistry, KeysAreTheExactTextsSoLetterCaseMakesTwoEntries) {
  CSharedObjectRegistry registry;
  CSharedObjectHolder* upper = NewHolder();
  CSharedObjectHolder* lower = NewHolder();
  ASSERT_TRUE(registry.Insert("C:\\Data\\shared.model", upper));
  ASSERT_TRUE(registry.Insert("c:\\data\\shared.model", lower));
  EXPECT_EQ(2, registry.GetCount());
  struct Case {
    const char* key;
    CSharedObjectHolder* found;
  } const cases[] = {
      {"C:\\Data\\shared.model", upper},
      {"c:\\data\\shared.model", lower},
      {"C:\\Data\\shared.model ", nullptr},
      {"C:\\Data", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, registry.Find(c.key)) << (c.key ? c.key : "(null)");
  // The map still lists both holders, so it must not be asked for them from here on.
  upper->Release();
  lower->Release();
}

TEST(SharedObjectRegistry, InsertRefusesATakenKeyAndKeepsTheFirstHolder) {
  CSharedObjectRegistry registry;
  CSharedObjectHolder* first = NewHolder();
  CSharedObjectHolder* second = NewHolder();
  ASSERT_TRUE(registry.Insert("shared.model", first));
  // Refused, as are a null key and a null holder below; none of the three changes the entry of the
  // first holder.
  EXPECT_FALSE(registry.Insert("shared.model", second));
  EXPECT_FALSE(registry.Insert(nullptr, second));
  EXPECT_FALSE(registry.Insert("other.model", nullptr));
  EXPECT_EQ(first, registry.Find("shared.model"));
  EXPECT_EQ(1, registry.GetCount());
  // Counting stays with the callers.
  EXPECT_EQ(1, first->GetReferenceCount());
  // A refused holder stays with the caller, who still has to release it.
  EXPECT_EQ(1, second->GetReferenceCount());
  first->Release();
  second->Release();
}

TEST(SharedObjectRegistry, RemoveHandsBackTheHolderWithoutReleasingIt) {
  CSharedObjectRegistry registry;
  CSharedObjectHolder* holder = NewHolder();
  // With a second reference, a release inside Remove would show as a count of 1 while the holder
  // is still there to be asked.
  holder->AddReference();
  ASSERT_TRUE(registry.Insert("shared.model", holder));
  EXPECT_EQ(holder, registry.Remove("shared.model"));
  EXPECT_EQ(2, holder->GetReferenceCount());
  EXPECT_EQ(nullptr, registry.Find("shared.model"));
  EXPECT_EQ(nullptr, registry.Remove("shared.model"));
  EXPECT_EQ(nullptr, registry.Remove(nullptr));
  // The key is free again.
  EXPECT_TRUE(registry.Insert("shared.model", holder));
  EXPECT_EQ(holder, registry.Remove("shared.model"));
  // Two releases, one for the creation and one for AddReference.
  holder->Release();
  holder->Release();
}

TEST(SharedObjectRegistry, SharedModelsAreOneMapForTheWholeProcess) {
  CSharedObjectHolder* holder = NewHolder();
  ASSERT_TRUE(CSharedObjectRegistry::GetSharedModels().Insert("process.model", holder));
  EXPECT_EQ(holder, CSharedObjectRegistry::GetSharedModels().Find("process.model"));
  // This map outlives the test, so the entry is taken out before the holder is released. Otherwise
  // later code would find a dangling pointer under the key.
  EXPECT_EQ(holder, CSharedObjectRegistry::GetSharedModels().Remove("process.model"));
  holder->Release();
}

}  // namespace
