#include <gtest/gtest.h>

#include <string>

#include "Containers/CTextKeyHash.h"
#include "CoreUtilities/CCharStringHash.h"

namespace {

// Dictionaries keyed by std::string and by the framework text must hash alike.
TEST(TextKeyHash, AgreesWithTheFrameworkTextHash) {
  const char* keys[] = {"",          "a",       "ItemsCount", "{7C2B9E14-5A3D-4F86-B1E7-2D94C6A0F358}",
                        "\xE9t\xE9", "\xFF\x80"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Vexa::Containers::CTextKeyHash()(key),
              static_cast<size_t>(Vexa::CoreUtilities::CCharStringHash()(Vexa::Core::CCharString(key))));
  }
  // h = 5 * h + c over signed bytes: "ab" = 5 * 97 + 98, and 0xFF counts as -1.
  EXPECT_EQ(Vexa::Containers::CTextKeyHash()("ab"), 583u);
  EXPECT_EQ(Vexa::Containers::CTextKeyHash()("\xFF"), 0xFFFFFFFFu);
}

}  // namespace
