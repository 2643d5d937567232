/*
 * Checks the BMP writer and reader by a round trip through a real file, then by input they must
 * refuse. Both tests write into the screenshot folder, which ScreenshotDirectory creates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "graphics/Support/ScreenshotFile.h"

namespace {

TEST(ScreenshotFileTest, BmpKeepsEveryPixelOfAnOddWidth) {
  const int width = 3, height = 2;  // rows padded to 12 bytes
  // The fourth pixel has its top byte set; a 24-bit file cannot hold that, so it is expected back
  // as 0xAABBCC.
  const std::vector<uint32_t> pixels = {0x112233, 0x445566, 0x778899, 0xFFAABBCC, 0x000001, 0x800000};
  const std::string path = VexaTest::ScreenshotDirectory() + "/bmp-round-trip.bmp";
  ASSERT_TRUE(VexaTest::WriteBmpFile(path, pixels.data(), width, height));
  std::vector<uint32_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(VexaTest::ReadBmpFile(path, back, w, h));
  EXPECT_EQ(width, w);
  EXPECT_EQ(height, h);
  const std::vector<uint32_t> expected = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0x000001, 0x800000};
  EXPECT_EQ(expected, back);
}

TEST(ScreenshotFileTest, RefusesBadSizesAndBrokenFiles) {
  const uint32_t pixel = 0;
  const std::string dir = VexaTest::ScreenshotDirectory();
  EXPECT_FALSE(VexaTest::WriteBmpFile(dir + "/bad.bmp", &pixel, 0, 1));
  EXPECT_FALSE(VexaTest::WriteBmpFile(dir + "/bad.bmp", nullptr, 1, 1));
  // The array holds one pixel, so the size must be refused before any pixel is read.
  EXPECT_FALSE(VexaTest::WriteBmpFile(dir + "/bad.bmp", &pixel, 1, 100000));
  {
    // The inner scope closes the file, so its text is on disk before the read. It has the right
    // first two letters but is shorter than the 54-byte header.
    std::ofstream broken(dir + "/broken.bmp", std::ios::binary);
    broken << "BM this is not a bitmap";
  }
  std::vector<uint32_t> back;
  int w = 0, h = 0;
  EXPECT_FALSE(VexaTest::ReadBmpFile(dir + "/broken.bmp", back, w, h));
  EXPECT_FALSE(VexaTest::ReadBmpFile(dir + "/missing.bmp", back, w, h));
}

}  // namespace
