/*
 * Exercises the GDI bitmap classes and the BMP loader on real bitmap handles. The tests create or
 * load a bitmap, act through the class, then check the result from outside: by asking GDI about
 * the handle or by reading the raw pixel memory. Raw memory runs from the bottom row up while
 * pixel access counts y from the top, so the two views differ in row order.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"
#include "Graphics/Win32/IImage.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;

namespace {

TEST(Bitmap, SharedCopiesKeepTheBitmapUntilTheLastGoes) {
  auto* original = new CDIBBitmap(32, C2DSize(4, 4));
  // The raw handle is kept so that GDI can still be asked about it once the objects are gone;
  // GetObjectType returns 0 for a handle that no longer exists.
  HBITMAP handle = original->GetHandle();
  ASSERT_TRUE(handle);
  EXPECT_EQ(1, original->GetShareCount());
  ISharedBitmap* copy = original->CreateSharedCopy();
  EXPECT_EQ(2, original->GetShareCount());
  EXPECT_EQ(handle, copy->GetHandle());
  delete copy;
  EXPECT_EQ(1, original->GetShareCount());
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(handle));
  IImage* image = original->CreateImage();
  EXPECT_EQ(2, original->GetShareCount());
  EXPECT_EQ(C2DSize(4, 4), image->GetSize());
  // The original goes first here, leaving the image with the last share; its deletion must then
  // free the handle.
  delete original;
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(handle)) << "the image still shares it";
  delete image;
  EXPECT_EQ(0u, GetObjectType(handle));
}

TEST(Bitmap, EmptyDibKeepsItsDepthAndResizesToZeroPixels) {
  CDIBBitmap bitmap(32, C2DSize(0, 0));
  EXPECT_EQ(nullptr, bitmap.GetHandle());
  // There is no handle to ask, so the object itself must remember the depth, and Resize must use
  // it.
  EXPECT_EQ(32, bitmap.GetBitsPerPixel());
  bitmap.Resize(C2DSize(10, 10));
  ASSERT_TRUE(bitmap.GetHandle());
  EXPECT_EQ(32, bitmap.GetBitsPerPixel());
  EXPECT_EQ(C2DSize(10, 10), bitmap.GetSize());
  const uint32_t* bits = static_cast<const uint32_t*>(bitmap.GetBitsConst());
  // Ten pixels of 32 bits fill a row without padding, so the 100 words are exactly the pixels.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(0u, bits[i]);
  // One zero side is enough to make the bitmap empty.
  bitmap.Resize(C2DSize(0, 5));
  EXPECT_EQ(nullptr, bitmap.GetHandle());
  EXPECT_EQ(32, bitmap.GetBitsPerPixel());
}

TEST(Bitmap, BitmapThatCannotBeMadeIsEmptyAndInert) {
  // At 4 bytes a pixel this would take 40 GB, more than a DIB section can have. The object must
  // still exist and answer with null or zero, and Clear must cope without pixel memory.
  CDIBBitmap huge(32, C2DSize(100000, 100000));
  EXPECT_EQ(nullptr, huge.GetHandle());
  EXPECT_EQ(nullptr, huge.GetBits());
  EXPECT_EQ(C2DSize(0, 0), huge.GetSize());
  EXPECT_EQ(nullptr, huge.CreateDrawSurface(nullptr));
  EXPECT_EQ(nullptr, huge.CreatePixelAccess());
  huge.Clear();
  EXPECT_EQ(nullptr, CreateDIBSectionBitmap(C2DSize(100000, 100000), 24));
  EXPECT_EQ(nullptr, CreateDIBSectionBitmap(C2DSize(-1, 5), 24));
}

TEST(Bitmap, RowsArePaddedAsThePixelFormatsExpect) {
  // Rows round up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, stored as 96, or 12
  // bytes; at 16 bits they are 48, stored as 64, or 8 bytes.
  struct {
    int bits, width, rowBytes;
  } cases[] = {{24, 3, 12}, {16, 3, 8}, {8, 3, 4}, {32, 3, 12}};
  for (const auto& c : cases) {
    CDIBBitmap bitmap(c.bits, C2DSize(c.width, 2));
    BITMAP info;
    ASSERT_EQ(static_cast<int>(sizeof(BITMAP)), GetObjectA(bitmap.GetHandle(), sizeof(BITMAP), &info));
    EXPECT_EQ(c.rowBytes, info.bmWidthBytes) << c.bits;
  }
}

TEST(Bitmap, PixelAccessAddressesRowsBottomUp) {
  CDIBBitmap bitmap(32, C2DSize(4, 3));
  std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
  ASSERT_TRUE(access);
  access->SetPixel(C2DPoint(0, 0), CRGBColor(1, 2, 3));
  const uint32_t* bits = static_cast<const uint32_t*>(bitmap.GetBitsConst());
  // Row y = 0 is last in memory and starts at word (3 - 1 - 0) * 4 = 8. The word holds alpha 255,
  // then red 1, green 2 and blue 3, so SetPixel also makes the pixel opaque.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i == 8 ? 0xFF010203u : 0u, bits[i]) << i;
  bitmap.Clear();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(0u, bits[i]);

  CDIBBitmap b16(16, C2DSize(3, 3));
  std::unique_ptr<IRGBPixelAccess> a16(b16.CreatePixelAccess());
  a16->SetPixel(C2DPoint(2, 2), CRGBColor(255, 255, 255));
  // Five bits a channel hold at most 31, and GetPixel returns that stored value without scaling it
  // back to 255.
  EXPECT_EQ(CRGBColor(31, 31, 31), a16->GetPixel(C2DPoint(2, 2)));

  CDIBBitmap b4(4, C2DSize(3, 3));
  std::unique_ptr<IRGBPixelAccess> a4(b4.CreatePixelAccess());
  ASSERT_TRUE(a4) << "other depths go through the device context";
  EXPECT_EQ(CRGBColor(0, 0, 0), a4->GetPixel(C2DPoint(1, 1)));
}

TEST(Bitmap, ClearZeroesEveryRowIncludingPadding) {
  const int depths[] = {8, 16, 24, 32};
  for (int bits : depths) {
    CDIBBitmap bitmap(bits, C2DSize(5, 3));
    BITMAP info;
    GetObjectA(bitmap.GetHandle(), sizeof(BITMAP), &info);
    uint8_t* p = static_cast<uint8_t*>(bitmap.GetBits());
    // bmWidthBytes includes the padding: at 8 bits a row of 5 pixels takes 8 bytes, 3 of them
    // padding, so 24 bytes are checked.
    const size_t size = static_cast<size_t>(info.bmWidthBytes) * info.bmHeight;
    // Filling the memory first makes the test meaningful, since new bitmaps already start at zero.
    memset(p, 0xAB, size);
    bitmap.Clear();
    size_t nonZero = 0;
    for (size_t i = 0; i < size; ++i) nonZero += p[i] != 0;
    EXPECT_EQ(0u, nonZero) << bits;
  }
}

TEST(Bitmap, ColourTablesAreGreyRampAndBlackWhite) {
  CDIBBitmap grey(8, C2DSize(2, 2)), mono(1, C2DSize(2, 2));
  HDC memory = CreateCompatibleDC(nullptr);
  RGBQUAD table[256];
  // GDI reads a colour table from the bitmap selected into a device context, hence the memory DC.
  // The previous object is kept so it can be put back.
  HGDIOBJ old = SelectObject(memory, grey.GetHandle());
  ASSERT_EQ(256u, GetDIBColorTable(memory, 0, 256, table));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(i, table[i].rgbRed);
    EXPECT_EQ(i, table[i].rgbGreen);
    EXPECT_EQ(i, table[i].rgbBlue);
  }
  SelectObject(memory, mono.GetHandle());
  ASSERT_EQ(2u, GetDIBColorTable(memory, 0, 2, table));
  EXPECT_EQ(0, table[0].rgbRed + table[0].rgbGreen + table[0].rgbBlue);
  // A channel cannot exceed 255, so this sum is reached only when all three are at full value.
  EXPECT_EQ(3 * 255, table[1].rgbRed + table[1].rgbGreen + table[1].rgbBlue);
  // Must come before the bitmaps are destroyed at the end of the test: GDI does not delete a
  // bitmap that is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
}

std::string Fixture(const char* name) { return std::string(VEXA_TEST_FIXTURES) + "/Graphics/" + name; }

TEST(Bitmap, LoadedFilesBecomeOpaque32BitOnlyFrom24Bits) {
  struct {
    const char* file;
    int bits;  // 0: not loaded
  } cases[] = {{"rgb24.bmp", 32},     {"argb32.bmp", 32},    {"rgb16.bmp", 16},     {"grey8.bmp", 8},
               {"grey4.bmp", 4},      {"mono1.bmp", 1},      {"empty.bmp", 0},      {"truncated.bmp", 0},
               {"notabitmap.bmp", 0}, {"absurdsize.bmp", 0}, {"headeronly.bmp", 0}, {"missing.bmp", 0}};
  for (const auto& c : cases) {
    HBITMAP loaded = LoadBitmapFile(Fixture(c.file).c_str());
    if (!c.bits) {
      EXPECT_EQ(nullptr, loaded) << c.file;
      if (loaded) DeleteObject(loaded);
      continue;
    }
    ASSERT_TRUE(loaded) << c.file;
    // From here the handle is left to the CBitmap; the test deletes a handle itself only when a
    // file loads against expectation.
    CBitmap bitmap(loaded);
    EXPECT_EQ(c.bits, bitmap.GetBitsPerPixel()) << c.file;
    EXPECT_EQ(C2DSize(4, 3), bitmap.GetSize()) << c.file;
  }
  EXPECT_EQ(nullptr, LoadBitmapFile(nullptr));
  EXPECT_EQ(nullptr, LoadBitmapFile(""));
}

TEST(Bitmap, Loaded24BitPixelsKeepTheirColoursWithAlpha255) {
  CBitmap rgb(LoadBitmapFile(Fixture("rgb24.bmp").c_str()));
  std::unique_ptr<IRGBPixelAccess> access(rgb.CreatePixelAccess());
  ASSERT_TRUE(access);
  const uint32_t* bits = static_cast<const uint32_t*>(rgb.GetBitsConst());
  // The value is the same for all pixels, so memory order does not matter in this loop.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(0xFFu, bits[i] >> 24) << i;
  // The colour encodes the position, so swapped axes, flipped rows or exchanged channels show up:
  // (3, 2) must be (180, 200, 80).
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(CRGBColor(static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 100),
                          static_cast<uint8_t>(200 - x * 40)),
                access->GetPixel(C2DPoint(x, y)))
          << x << "," << y;

  CBitmap argb(LoadBitmapFile(Fixture("argb32.bmp").c_str()));
  const uint32_t* abits = static_cast<const uint32_t*>(argb.GetBitsConst());
  ASSERT_TRUE(abits);
  // Alpha from a 32-bit file is kept, not forced to 255. It depends on the column alone (3, 67,
  // 131, 195), so the bottom-up row order does not affect the check.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<uint32_t>((i % 4) * 64 + 3), abits[i] >> 24) << i;

  CBitmap grey(LoadBitmapFile(Fixture("grey8.bmp").c_str()));
  std::unique_ptr<IRGBPixelAccess> g(grey.CreatePixelAccess());
  ASSERT_TRUE(g);
  EXPECT_EQ(CRGBColor(130, 130, 130), g->GetPixel(C2DPoint(3, 2)));
}

}  // namespace
