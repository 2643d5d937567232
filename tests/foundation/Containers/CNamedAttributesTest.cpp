/*
 * Tests a string-to-string attribute store through its setters, getters and paired iterators.
 * Names and values come from two separate iterators that are matched only by position, so Pairs
 * steps them together and checks that both end at the same time.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Containers/CNamedAttributes.h"

using Vexa::Containers::CNamedAttributes;
using Vexa::Containers::TIConstValueIterator;

namespace {

// Walks both iterators in step, as the serializer does.
std::map<std::string, std::string> Pairs(const CNamedAttributes& attributes) {
  // The caller owns the iterators that the Create methods return.
  std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
  std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
  std::map<std::string, std::string> pairs;
  int steps = 0;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd(); names->Next(), values->Next(), ++steps) {
    EXPECT_FALSE(values->IsEnd());
    pairs[names->GetCurrent()] = values->GetCurrent();
  }
  EXPECT_TRUE(values->IsEnd());
  // The map merges repeated names, so a name seen twice would leave fewer pairs than steps.
  EXPECT_EQ(steps, static_cast<int>(pairs.size()));  // each name once
  return pairs;
}

TEST(NamedAttributes, SetReplacesOrAddsAndGetTellsAbsentFromEmpty) {
  CNamedAttributes a;
  a.SetValue("color", "red");
  a.SetValue("color", "blue");
  // Names are case-sensitive: this adds a second entry and leaves "color" alone.
  a.SetValue("Color", "");
  // A null value is stored as empty text, so GetValue returns null only for an absent name.
  a.SetValue("size", nullptr);
  EXPECT_STREQ(a.GetValue("color"), "blue");
  EXPECT_STREQ(a.GetValue("Color"), "");
  EXPECT_STREQ(a.GetValue("size"), "");
  EXPECT_EQ(a.GetValue("missing"), nullptr);
  EXPECT_EQ(a.GetCount(), 3);
}

TEST(NamedAttributes, ValuesIterateInTheOrderOfTheNames) {
  CNamedAttributes a;
  const std::map<std::string, std::string> expected = {{"a", "1"}, {"b", "2"}, {"c", ""}, {"d", "4"}};
  for (const auto& p : expected) a.SetValue(p.first.c_str(), p.second.c_str());
  // Both sides are sorted maps, so this checks the pairing and not the order in which names come.
  EXPECT_EQ(Pairs(a), expected);
}

TEST(NamedAttributes, NamesAndValuesAreCopies) {
  char name[] = "key";
  char value[] = "value";
  CNamedAttributes a;
  a.SetValue(name, value);
  name[0] = 'X';
  value[0] = 'X';
  EXPECT_STREQ(a.GetValue("key"), "value");

  CNamedAttributes copy(a);
  copy.SetValue("key", "changed");
  EXPECT_STREQ(a.GetValue("key"), "value");
}

TEST(NamedAttributes, RemoveAndClear) {
  CNamedAttributes a;
  a.SetValue("x", "1");
  a.SetValue("y", "2");
  a.RemoveValue("x");
  // Removing an absent name changes nothing.
  a.RemoveValue("absent");
  EXPECT_EQ(a.GetValue("x"), nullptr);
  EXPECT_STREQ(a.GetValue("y"), "2");
  a.Clear();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_TRUE(Pairs(a).empty());
}

}  // namespace
