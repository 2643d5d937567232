/*
 * Pins the Base64 encoder and decoder against known texts, round trips of raw bytes and malformed
 * input. Encode replaces the content of a CCharString, while Decode hands the caller a new array
 * through a reference, so each successful decode is put into a unique_ptr at once. Each refused
 * text in the table must leave both output arguments as they were.
 */
#include "Serialization/CBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using Vexa::Core::CCharString;
using Vexa::Serialization::CBase64;

namespace {

TEST(CBase64Test, EncodesTheStandardVectors) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& c : cases) {
    // The old content makes the comparison also prove replacement: for the empty input the result
    // must be "", not "previous".
    CCharString text("previous");
    CBase64::Encode(c.bytes, static_cast<int>(std::strlen(c.bytes)), text);
    EXPECT_STREQ(text.GetText(), c.text);

    unsigned char* data = nullptr;
    int size = -1;
    ASSERT_TRUE(CBase64::Decode(c.text, data, size)) << c.text;
    std::unique_ptr<unsigned char[]> owner(data);
    ASSERT_EQ(size, static_cast<int>(std::strlen(c.bytes)));
    EXPECT_EQ(std::memcmp(data, c.bytes, static_cast<size_t>(size)), 0) << c.text;
  }
}

TEST(CBase64Test, EveryByteValueRoundTrips) {
  unsigned char bytes[256];
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<unsigned char>(255 - i);
  // 256, 255 and 254 leave remainders 1, 0 and 2 when divided by 3, so each padding form occurs.
  // The expected lengths are 344, 340 and 340.
  for (int size : {256, 255, 254}) {
    CCharString text;
    CBase64::Encode(bytes, size, text);
    EXPECT_EQ(text.GetLength(), (size + 2) / 3 * 4);
    // Even a text of 344 characters must come out as one line.
    EXPECT_EQ(text.Find('\n'), -1);
    unsigned char* data = nullptr;
    int decodedSize = 0;
    ASSERT_TRUE(CBase64::Decode(text.GetText(), data, decodedSize));
    std::unique_ptr<unsigned char[]> owner(data);
    ASSERT_EQ(decodedSize, size);
    EXPECT_EQ(std::memcmp(data, bytes, static_cast<size_t>(size)), 0);
  }
}

TEST(CBase64Test, PaddedGroupsInsideTheTextCount) {
  unsigned char* data = nullptr;
  int size = 0;
  ASSERT_TRUE(CBase64::Decode("Zg==Zm8=", data, size));  // "f" then "fo"
  std::unique_ptr<unsigned char[]> owner(data);
  ASSERT_EQ(size, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 3), "ffo");
}

TEST(CBase64Test, RejectsTextsThatAreNoBase64) {
  const char* bad[] = {
      "Zm9vY",           // 5 characters
      "Zg=",             // not a multiple of 4
      "Zm9v!A==",        // outside the alphabet
      "Zm 9",            // white space
      "Zm9v\xC3\xA9==",  // bytes above 127
      "=m9v",            // "=" first in a group
      "Z=9v",            // "=" second in a group
      "Zg=a",            // "=" followed by a digit
      "Zm\n9",
  };
  for (const char* text : bad) {
    // A non-null pointer and the odd size 77 reveal any write made before the text is refused.
    unsigned char sentinel = 0;
    unsigned char* data = &sentinel;
    int size = 77;
    EXPECT_FALSE(CBase64::Decode(text, data, size)) << text;
    EXPECT_EQ(data, &sentinel) << text;
    EXPECT_EQ(size, 77) << text;
  }
  unsigned char* data = nullptr;
  int size = 0;
  EXPECT_FALSE(CBase64::Decode(nullptr, data, size));
}

}  // namespace
