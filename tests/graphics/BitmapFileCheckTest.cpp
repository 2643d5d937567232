/*
 * Checks which bitmap headers are accepted for a given file size. Header builds a small header in
 * memory, Put16 and Put32 overwrite single fields to break it, and the file size is passed
 * separately, so no pixel data or real file is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Graphics/BitmapFileCheck.h"

using Vexa::Graphics::IsPlausibleBitmapFile;

namespace {

// Stores the low byte first, as BMP files do. The caller has to keep at + 1 inside b.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// The headers of a BI_RGB file whose pixel data follows at offset 54.
std::vector<uint8_t> Header(int32_t width, int32_t height, uint16_t bits) {
  // Fields not set below stay 0, among them the compression at offset 30 and the colour count at
  // offset 46, which the test overwrites.
  std::vector<uint8_t> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, bits);
  return b;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> b, size_t size) {
  b.resize(size);
  return b;
}

TEST(BitmapFileCheck, OnlyHeadersThatFitTheFileReachTheLoader) {
  // A row of four 24-bit pixels is 12 bytes, so three rows need 36 and 35 is one short. 100000 x
  // 100000 needs 30 billion bytes, more than 32 bits can count, and INT32_MIN cannot be negated in
  // 32 bits.
  struct {
    const char* name;
    std::vector<uint8_t> header;
    uint64_t fileSize;
    bool plausible;
  } cases[] = {
      {"24-bit 4x3", Header(4, 3, 24), 54 + 36, true},
      {"top-down 32-bit", Header(4, -3, 32), 54 + 48, true},
      {"pixel data cut short", Header(4, 3, 24), 54 + 35, false},
      {"absurd size", Header(100000, 100000, 24), 54 + 48, false},
      {"negative width", Header(-4, 3, 24), 54 + 48, false},
      {"zero height", Header(4, 0, 24), 54 + 48, false},
      {"INT_MIN height", Header(4, INT32_MIN, 24), 1000, false},
      {"depth 7", Header(4, 3, 7), 1000, false},
      {"too short for an info header", Truncated(Header(4, 3, 24), 30), 30, false},
      {"empty", {}, 0, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.plausible, IsPlausibleBitmapFile(c.header.data(), c.header.size(), c.fileSize)) << c.name;

  std::vector<uint8_t> text = Header(4, 3, 24);
  text[0] = 'T';
  EXPECT_FALSE(IsPlausibleBitmapFile(text.data(), text.size(), 200)) << "no signature";
  std::vector<uint8_t> info = Header(4, 3, 24);
  Put32(info, 14, 0x7FFFFFFF);
  EXPECT_FALSE(IsPlausibleBitmapFile(info.data(), info.size(), 200)) << "unknown info header size";
  std::vector<uint8_t> palette = Header(4, 3, 8);
  // Pixels of 8 bits can tell only 2^8 = 256 colours apart.
  Put32(palette, 46, 100000);
  EXPECT_FALSE(IsPlausibleBitmapFile(palette.data(), palette.size(), 200000))
      << "palette larger than the depth";
  std::vector<uint8_t> jpeg = Header(4, 3, 24);
  Put32(jpeg, 30, 4);
  EXPECT_FALSE(IsPlausibleBitmapFile(jpeg.data(), jpeg.size(), 200)) << "embedded JPEG";
  EXPECT_FALSE(IsPlausibleBitmapFile(nullptr, 54, 200)) << "null";
}

}  // namespace
