/*
 * Checks the string hash, which multiplies the running value by five and adds the next character,
 * and the equality functor that goes with it.
 */
#include "CoreUtilities/CCharStringHash.h"

#include <gtest/gtest.h>

using Vexa::Core::CCharString;
using namespace Vexa::CoreUtilities;

namespace {

TEST(CCharStringHashTest, FiveTimesPlusCharacter) {
  const CCharStringHash hash;
  EXPECT_EQ(hash(CCharString("")), 0u);
  // 'a' is 97 and 'b' is 98, so the hash is 583, and with 7 buckets the text falls into bucket 2.
  EXPECT_EQ(hash(CCharString("ab")), 5u * 97u + 98u);
  EXPECT_EQ(hash.GetBucket(CCharString("ab"), 7), (5u * 97u + 98u) % 7u);
  // Characters count as signed bytes: 0xFF adds -1.
  EXPECT_EQ(hash(CCharString("a\xFF")), 5u * 97u - 1u);
  // 32-bit wrap-around is well defined and stable.
  const CCharString longText("the quick brown fox jumps over the lazy dog");
  EXPECT_EQ(hash(longText), hash(CCharString(longText)));
}

TEST(CCharStringHashTest, EqualsComparesBytes) {
  const CCharStringEquals equals;
  EXPECT_TRUE(equals(CCharString("Gain"), CCharString("Gain")));
  EXPECT_FALSE(equals(CCharString("Gain"), CCharString("gain")));
  EXPECT_TRUE(equals(CCharString(), CCharString("")));
}

}  // namespace
