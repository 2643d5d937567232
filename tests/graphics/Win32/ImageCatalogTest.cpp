/*
 * Checks shared images and the catalogs that draw and hit-test them by slot index. Setting an
 * image in a slot makes an element that owns a shared copy, so the share counts show when elements
 * are made, replaced and deleted. Normal elements copy their pixels to the surface and alpha
 * elements blend them; a hit bitmap, if given, decides hits instead of the image's bounds. An
 * index outside the slots acts like an empty slot. Drawing is checked through recorded surface
 * calls and through pixels of a memory canvas.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CImage.h"
#include "Graphics/Win32/CImageCatalog.h"
#include "Win32/CRecordingSurface.h"
#include "Win32/ImageTestSupport.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using VexaTest::MakeImage;
using VexaTest::MakeUniformImage;

namespace {

TEST(SharedImage, CopiesShareOneBitmapThatGoesWithTheLast) {
  CDIBBitmap bitmap(32, C2DSize(3, 2));
  HBITMAP handle = bitmap.GetHandle();
  std::unique_ptr<ISharedImage> image(dynamic_cast<ISharedImage*>(bitmap.CreateImage()));
  ASSERT_TRUE(image) << "a bitmap's image is a shared image";
  // The bitmap object holds one share and the image the other.
  EXPECT_EQ(2, image->GetShareCount());
  std::unique_ptr<ISharedImage> copy(image->CreateSharedCopyConst());
  EXPECT_EQ(3, copy->GetShareCount());
  EXPECT_EQ(handle, copy->GetHandleConst());
  EXPECT_EQ(C2DSize(3, 2), copy->GetSize());
  EXPECT_EQ(32, copy->GetBitsPerPixel());
  image.reset();
  EXPECT_EQ(2, copy->GetShareCount());
  copy.reset();
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(handle)) << "the bitmap object still shares it";
}

TEST(SharedImage, ImageOnANullHandleIsEmpty) {
  CSharedImage image(static_cast<HBITMAP>(nullptr));
  EXPECT_EQ(C2DSize(), image.GetSize());
  EXPECT_EQ(0, image.GetBitsPerPixel());
  std::unique_ptr<ISharedImage> copy(image.CreateSharedCopy());
  EXPECT_EQ(nullptr, copy->GetHandleConst());
  EXPECT_EQ(2, image.GetShareCount());
}

TEST(ImageCatalog, IndicesOutsideTheSlotsAndNullSlotsAreEmpty) {
  auto picture = MakeUniformImage(6, 4, 0xFF112233u);
  CImageCatalog catalog(2);
  catalog.SetNormalImage(2, *picture, nullptr);  // equal to the count: nothing
  catalog.SetNormalImage(-1, *picture, nullptr);
  EXPECT_EQ(1, picture->GetShareCount()) << "no element took a copy";
  EXPECT_EQ(nullptr, catalog.GetFirstImage()) << "slot 0 is empty";
  VexaTest::CDibCanvas canvas(32, 8, 8);
  // 0 and 1 are existing but empty slots; -1, 2 and 100 lie outside them. Both kinds must give the
  // same empty answers.
  for (int index : {-1, 0, 1, 2, 100}) {
    EXPECT_TRUE(catalog.IsTransparent(index)) << index;
    EXPECT_EQ(C2DSize(), catalog.GetImageSize(index)) << index;
    EXPECT_FALSE(catalog.HitTestElement(index, C2DPoint(0, 0), C2DPoint())) << index;
    VexaTest::CRecordingSurface recorder(*canvas.surface);
    catalog.DrawElementPart(index, recorder, C2DRectangle(0, 0, 8, 8), C2DPoint());
    EXPECT_TRUE(recorder.calls.empty()) << index;
  }
  // Two empty slots do not count as having the same image, although neither holds one.
  EXPECT_FALSE(catalog.HaveSameImage(0, 1));
  catalog.SetNormalImage(1, *picture, nullptr);
  EXPECT_EQ(2, picture->GetShareCount());
  EXPECT_EQ(C2DSize(6, 4), catalog.GetImageSize(1));
  EXPECT_FALSE(catalog.IsTransparent(1));
  EXPECT_FALSE(catalog.HaveSameImage(0, 1)) << "one of them is empty";
}

TEST(ImageCatalog, ElementsOwnTheirCopiesAndReplacingDeletesTheOld) {
  auto first = MakeUniformImage(2, 2, 0xFF000000u);
  auto second = MakeUniformImage(3, 3, 0xFF000000u);
  {
    // The block ends the catalog's life before the last check, which shows that its element gave
    // the share back.
    CImageCatalog catalog(1);
    catalog.SetNormalImage(0, *first, nullptr);
    EXPECT_EQ(2, first->GetShareCount());
    EXPECT_EQ(first->GetHandleConst(), catalog.GetFirstImage()->GetHandleConst());
    // The new alpha element replaces the normal one in the slot, so the first picture drops from 2
    // shares to 1.
    catalog.SetAlphaImage(0, *second, nullptr);
    EXPECT_EQ(1, first->GetShareCount());
    EXPECT_EQ(2, second->GetShareCount());
    EXPECT_TRUE(catalog.IsTransparent(0)) << "alpha elements are transparent";
  }
  EXPECT_EQ(1, second->GetShareCount());
}

TEST(ImageCatalog, HaveSameImageComparesBitmapHandles) {
  auto a = MakeUniformImage(2, 2, 0u);
  auto b = MakeUniformImage(2, 2, 0u);
  CImageCatalog catalog(3);
  catalog.SetNormalImage(0, *a, nullptr);
  catalog.SetAlphaImage(1, *a, nullptr);
  catalog.SetNormalImage(2, *b, nullptr);
  // Slot 0 copies and slot 1 blends, but both hold the same bitmap.
  EXPECT_TRUE(catalog.HaveSameImage(0, 1));
  EXPECT_FALSE(catalog.HaveSameImage(0, 2)) << "equal pixels, different bitmaps";
  EXPECT_FALSE(catalog.HaveSameImage(0, 3));
}

TEST(DynamicImageCatalog, TruncateGrowsWithEmptySlotsAndDeletesCutElements) {
  auto picture = MakeUniformImage(2, 2, 0u);
  CDynamicImageCatalog catalog;
  EXPECT_EQ(0, catalog.GetCount());
  catalog.Truncate(2);
  catalog.SetNormalImage(0, *picture, nullptr);
  catalog.SetNormalImage(1, *picture, nullptr);
  // One share for the picture and one for each of the two elements.
  EXPECT_EQ(3, picture->GetShareCount());
  catalog.Truncate(5);
  EXPECT_EQ(5, catalog.GetCount());
  for (int i = 2; i < 5; ++i) EXPECT_EQ(nullptr, catalog.GetElement(i)) << i;
  EXPECT_EQ(3, picture->GetShareCount());
  catalog.Truncate(1);
  EXPECT_EQ(1, catalog.GetCount());
  EXPECT_EQ(2, picture->GetShareCount()) << "slot 1's element was deleted";
  // A negative count is taken as 0, which also deletes slot 0's element.
  catalog.Truncate(-4);
  EXPECT_EQ(0, catalog.GetCount());
  EXPECT_EQ(1, picture->GetShareCount());
  catalog.Truncate(1 << 30);
  EXPECT_EQ(CDynamicImageCatalog::kMaxSlots, catalog.GetCount()) << "a count from a skin is bounded";
}

TEST(ImageCatalog, HitBitmapPixelsHitByLuminance) {
  // The hit bitmap's columns: luminance 51, 50, white, black.
  CDIBBitmap hit(32, C2DSize(4, 2));
  uint32_t* bits = static_cast<uint32_t*>(hit.GetBits());
  // In a grey pixel the luminance equals the channel value, so 0x33 is 51 and hits while 0x32 is
  // 50 and does not: a pixel must be brighter than 50.
  const uint32_t columns[] = {0x00333333u, 0x00323232u, 0x00FFFFFFu, 0x00000000u};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) bits[y * 4 + x] = columns[x];
  auto picture = MakeUniformImage(10, 10, 0xFF0000FFu);  // larger than the hit bitmap
  CImageCatalog catalog(1);
  catalog.SetNormalImage(0, *picture, &hit);
  // The origin is taken off the point first: (7, 4) from (5, 3) is hit pixel (2, 1), white, and
  // (4, 3) gives (-1, 0), outside.
  const struct {
    C2DPoint point, origin;
    bool hit;
  } cases[] = {
      {{0, 0}, {0, 0}, true},  {{1, 0}, {0, 0}, false},  {{2, 1}, {0, 0}, true},
      {{3, 1}, {0, 0}, false}, {{4, 0}, {0, 0}, false},   // (width, 0): outside the hit bitmap
      {{0, 2}, {0, 0}, false}, {{-1, 0}, {0, 0}, false},  // left of the origin
      {{5, 3}, {5, 3}, true},  {{4, 3}, {5, 3}, false},  {{7, 4}, {5, 3}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.hit, catalog.HitTestElement(0, c.point, c.origin))
        << c.point.x << "," << c.point.y << " from " << c.origin.x << "," << c.origin.y;
}

TEST(ImageCatalog, WithoutAHitBitmapTheImagesBoundsDecide) {
  auto picture = MakeUniformImage(5, 3, 0u);  // fully transparent pixels still hit
  CImageCatalog catalog(1);
  catalog.SetAlphaImage(0, *picture, nullptr);
  // The right and bottom edges are exclusive: in a 5 x 3 image (4, 2) is the last point that hits.
  const struct {
    C2DPoint point;
    bool hit;
  } cases[] = {{{0, 0}, true}, {{4, 2}, true}, {{5, 0}, false}, {{0, 3}, false}, {{-1, 1}, false}};
  for (const auto& c : cases) EXPECT_EQ(c.hit, catalog.HitTestElement(0, c.point, C2DPoint())) << c.point.x;
}

TEST(ImageCatalog, DrawPartCutsTheSourceToTheImageWithoutMovingTheDestination) {
  // Each pixel carries its own position, x in red and y in green, so a pixel read back tells where
  // it came from.
  auto picture =
      MakeImage(8, 6, [](int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8; });
  CImageCatalog catalog(2);
  catalog.SetNormalImage(0, *picture, nullptr);
  catalog.SetAlphaImage(1, *picture, nullptr);
  // Rectangles are x, y, width, height. In the third case columns -3 to 2 are cut to 0 to 2 and
  // rows -2 to 2 to 0 to 2, which leaves 3 x 3; the fourth keeps columns 5 to 7 of the 20 asked
  // for.
  const struct {
    int index;
    C2DRectangle source;
    C2DPoint destination;
    const char* call;
  } cases[] = {
      {0, {2, 1, 3, 2}, {10, 10}, "DrawImage (2,1) (10,10) 3x2"},
      {0, {6, 4, 10, 10}, {0, 0}, "DrawImage (6,4) (0,0) 2x2"},
      {0, {-3, -2, 6, 5}, {10, 10}, "DrawImage (0,0) (10,10) 3x3"},  // the destination stays at 10,10
      {1, {5, 0, 20, 1}, {1, 1}, "BlendImage (5,0) (1,1) 3x1 255"},
  };
  for (const auto& c : cases) {
    VexaTest::CDibCanvas canvas(32, 20, 20);
    VexaTest::CRecordingSurface recorder(*canvas.surface);
    catalog.DrawElementPart(c.index, recorder, c.source, c.destination);
    ASSERT_EQ(1u, recorder.calls.size());
    EXPECT_EQ(c.call, recorder.calls[0]);
  }
  // Pixels of the third case: source pixel (0, 0) lands at (10, 10).
  VexaTest::CDibCanvas canvas(32, 20, 20);
  canvas.Fill32(0x00ABCDEFu);
  catalog.DrawElementPart(0, *canvas.surface, C2DRectangle(-3, -2, 6, 5), C2DPoint(10, 10));
  EXPECT_EQ(0xFF000000u, canvas.Pixel32(10, 10));
  // (12, 12) is 2 right and 2 below the destination, so it shows source pixel (2, 2); (13, 10) is
  // in the first column past the 3 that are drawn.
  EXPECT_EQ(0xFF020200u, canvas.Pixel32(12, 12));
  EXPECT_EQ(0x00ABCDEFu, canvas.Pixel32(13, 10));
  EXPECT_EQ(0x00ABCDEFu, canvas.Pixel32(9, 10));
  // Entirely outside the image: nothing.
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  catalog.DrawElementPart(0, recorder, C2DRectangle(8, 0, 4, 4), C2DPoint());
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(ImageCatalog, ElementsDrawWholeImagesCopiedOrBlended) {
  auto picture = MakeUniformImage(4, 4, 0x80800000u);  // half-transparent red, premultiplied
  CImageCatalog catalog(2);
  catalog.SetNormalImage(0, *picture, nullptr);
  catalog.SetAlphaImage(1, *picture, nullptr);
  VexaTest::CDibCanvas canvas(32, 10, 4);
  canvas.Fill32(0xFF0000FFu);
  catalog.GetElement(0)->Draw(*canvas.surface, C2DPoint(0, 0));
  // Starting at 5 leaves column 4 untouched between the two pictures, which the last check reads.
  catalog.GetElement(1)->Draw(*canvas.surface, C2DPoint(5, 0));
  EXPECT_EQ(0x80800000u, canvas.Pixel32(1, 1)) << "copied as it is";
  const uint32_t blended = canvas.Pixel32(6, 1);
  // Blending adds the premultiplied red 0x80 to the blue weakened by 1 - 128 / 255: 255 * 127 /
  // 255 = 127 = 0x7F. The tolerance of 1 allows for rounding.
  EXPECT_NEAR(0x80, int(blended >> 16 & 0xFF), 1);
  EXPECT_NEAR(0x7F, int(blended & 0xFF), 1);
  EXPECT_EQ(0xFF0000FFu, canvas.Pixel32(4, 1));
}

}  // namespace
