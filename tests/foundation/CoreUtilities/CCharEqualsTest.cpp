/*
 * Checks the equality functor for C strings, first alone and then as the key comparison of an
 * unordered map, where it has to find text by content and not by address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "CoreUtilities/CCharEquals.h"

using Vexa::CoreUtilities::CCharEquals;

namespace {

TEST(CCharEqualsTest, ComparesTextsByteForByteAndCaseSensitively) {
  struct Case {
    const char* left;
    const char* right;
    bool equal;
  };
  const Case cases[] = {
      {"abc", "abd", false}, {"abc", "ABC", false}, {"", "", true},
      {"abc", "abc", true},  {"ab", "abc", false},  {"abc", "ab", false},
  };
  const CCharEquals equals;
  for (const Case& test : cases) {
    // Copies, so that equality never rests on the same pointer.
    const std::string left(test.left);
    const std::string right(test.right);
    EXPECT_EQ(test.equal, equals(left.c_str(), right.c_str())) << test.left << " / " << test.right;
  }
}

TEST(CCharEqualsTest, MapKeyedByTextFindsEqualTextAtAnotherAddress) {
  struct TextHash {
    // Hashing goes through std::string because std::hash of a const char* would use the address,
    // and equal texts could then miss each other before equality is even asked.
    size_t operator()(const char* text) const { return std::hash<std::string>()(text); }
  };
  std::unordered_map<const char*, int, TextHash, CCharEquals> map;
  const std::string key("gain");
  map[key.c_str()] = 3;
  const std::string probe("gain");
  ASSERT_NE(key.c_str(), probe.c_str());
  EXPECT_EQ(1u, map.count(probe.c_str()));
  EXPECT_EQ(0u, map.count("Gain"));
}

}  // namespace
