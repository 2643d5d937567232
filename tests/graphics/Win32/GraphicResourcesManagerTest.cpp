/*
 * Checks loading of bitmap files into 32-bit images, their combination with a mask into
 * premultiplied alpha images, and the cache in front of both. GetImage and GetHitBitmap look a
 * path up, load it on a miss and hand out a shared copy that the caller deletes. The cache holds
 * one share itself, so a first result counts 2 and each further copy adds one. Purge(false) drops
 * entries whose only share is the cache's, and Purge(true) empties the image cache while copies in
 * callers' hands stay valid.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CGraphicResourcesManager.h"
#include "Graphics/Win32/CImage.h"
#include "Graphics/Win32/CImageCatalog.h"
#include "Win32/ImageTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using VexaTest::Fixture;
using VexaTest::ImagePixel;
using VexaTest::MakeImage;
using VexaTest::MakeUniformImage;

namespace {

// A copy of a fixture in the temporary folder, deleted with this object.
struct CTemporaryCopy {
  explicit CTemporaryCopy(const char* fixture) {
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // With 0 as its number GetTempFileNameA creates an empty file to reserve the name, so the copy
    // must be allowed to overwrite it: FALSE means do not fail if the file exists.
    GetTempFileNameA(folder, "vxg", 0, name);
    path = name;
    copied = CopyFileA(Fixture(fixture).c_str(), path.c_str(), FALSE) != 0;
  }
  ~CTemporaryCopy() { Remove(); }
  // Tests may call this early; the destructor's second DeleteFileA then fails without effect.
  void Remove() { DeleteFileA(path.c_str()); }
  std::string path;
  // A constructor cannot use ASSERT_TRUE to stop the test, so the test checks this before it uses
  // the path.
  bool copied = false;
};

TEST(GraphicResourcesManager, LoadImageFileGivesOpaque32BitImagesAndNullForBadFiles) {
  std::unique_ptr<ISharedImage> image(
      CGraphicResourcesManager::LoadImageFile(Fixture("gradient32.bmp").c_str()));
  ASSERT_TRUE(image);
  EXPECT_EQ(C2DSize(32, 32), image->GetSize());
  EXPECT_EQ(32, image->GetBitsPerPixel());
  EXPECT_EQ(0xFF284840u, ImagePixel(*image, 5, 9)) << "red 5 x 8, green 9 x 8, opaque";
  // LoadImageFile does not go through a manager's cache, so the caller's image is the only share.
  EXPECT_EQ(1, image->GetShareCount());
  for (const char* bad :
       {"missing.bmp", "notabitmap.bmp", "truncated.bmp", "headeronly.bmp", "empty.bmp", "absurdsize.bmp"})
    EXPECT_EQ(nullptr, CGraphicResourcesManager::LoadImageFile(Fixture(bad).c_str())) << bad;
  EXPECT_EQ(nullptr, CGraphicResourcesManager::LoadImageFile(nullptr));
  EXPECT_EQ(nullptr, CGraphicResourcesManager::LoadImageFile(""));
}

TEST(GraphicResourcesManager, GetImageLoadsOnceAndHandsOutSharedCopies) {
  CTemporaryCopy file("gradient32.bmp");
  ASSERT_TRUE(file.copied);
  CGraphicResourcesManager manager;
  std::unique_ptr<ISharedImage> first(manager.GetImage(file.path.c_str()));
  ASSERT_TRUE(first);
  // With the file gone, only the cache can answer the next request.
  file.Remove();
  std::unique_ptr<ISharedImage> second(manager.GetImage(file.path.c_str()));
  ASSERT_TRUE(second) << "the second request is served from the cache";
  EXPECT_EQ(first->GetHandleConst(), second->GetHandleConst());
  // One share each for the cache, the first copy and the second.
  EXPECT_EQ(3, first->GetShareCount());
  EXPECT_EQ(3, second->GetShareCount());
  EXPECT_EQ(1, manager.GetCachedImageCount());
}

TEST(GraphicResourcesManager, PurgeOfUnusedKeepsWhatCallersStillHold) {
  CGraphicResourcesManager manager;
  std::unique_ptr<ISharedImage> a(manager.GetImage(Fixture("gradient32.bmp").c_str()));
  std::unique_ptr<ISharedImage> b(manager.GetImage(Fixture("stripes16x8.bmp").c_str()));
  std::unique_ptr<ISharedBitmap> hit(manager.GetHitBitmap(Fixture("hithalves.bmp").c_str()));
  ASSERT_TRUE(a && b && hit);
  EXPECT_EQ(3, manager.GetCachedImageCount());  // the hit picture is cached as an image too
  EXPECT_EQ(1, manager.GetCachedBitmapCount());
  // The gradient, the stripes and the hit bitmap are each held by a caller as well, so they stay;
  // the picture that the hit bitmap was made from has only the cache's share.
  manager.Purge(false);
  EXPECT_EQ(2, manager.GetCachedImageCount()) << "only the hit picture was unused";
  EXPECT_EQ(1, manager.GetCachedBitmapCount());
  // A bare handle is no share; it is kept only to see whether the bitmap gets deleted.
  HBITMAP handle = a->GetHandleConst();
  a.reset();
  hit.reset();
  manager.Purge(false);
  EXPECT_EQ(1, manager.GetCachedImageCount());
  EXPECT_EQ(0, manager.GetCachedBitmapCount());
  EXPECT_EQ(0u, GetObjectType(handle)) << "the last share went with the cache";
  EXPECT_EQ(2, b->GetShareCount());
  // With true, entries in use are dropped too; the stripes live on through the caller's own share.
  manager.Purge(true);
  EXPECT_EQ(0, manager.GetCachedImageCount());
  EXPECT_EQ(1, b->GetShareCount());
}

TEST(GraphicResourcesManager, FilesThatCannotBeLoadedGiveNullAndCacheNothing) {
  CGraphicResourcesManager manager;
  const std::string broken = Fixture("notabitmap.bmp"), good = Fixture("colour4.bmp");
  EXPECT_EQ(nullptr, manager.GetImage(Fixture("missing.bmp").c_str()));
  EXPECT_EQ(nullptr, manager.GetImage(broken.c_str()));
  EXPECT_EQ(nullptr, manager.GetImage(""));
  EXPECT_EQ(nullptr, manager.GetImage(nullptr));
  EXPECT_EQ(nullptr, manager.GetImage(broken.c_str(), good.c_str()));
  EXPECT_EQ(nullptr, manager.GetHitBitmap(broken.c_str()));
  EXPECT_EQ(nullptr, manager.GetHitBitmap(""));
  EXPECT_EQ(0, manager.GetCachedImageCount()) << "the mask is not even loaded without its picture";
  EXPECT_EQ(0, manager.GetCachedBitmapCount());
}

TEST(GraphicResourcesManager, AMaskThatCannotBeLoadedGivesThePlainPictureUncombined) {
  CGraphicResourcesManager manager;
  const std::string picture = Fixture("colour4.bmp");
  std::unique_ptr<ISharedImage> plain(manager.GetImage(picture.c_str(), Fixture("missing.bmp").c_str()));
  ASSERT_TRUE(plain);
  EXPECT_EQ(0xFFC86432u, ImagePixel(*plain, 1, 1));
  EXPECT_EQ(1, manager.GetCachedImageCount()) << "not cached under the combined key";
  // The cache and the caller hold it; the failed combination took no share.
  EXPECT_EQ(2, plain->GetShareCount());
  std::unique_ptr<ISharedImage> same(manager.GetImage(picture.c_str(), ""));
  EXPECT_EQ(plain->GetHandleConst(), same->GetHandleConst()) << "an empty mask path is the plain picture";
}

TEST(GraphicResourcesManager, PictureWithMaskIsCombinedOnceUnderTheCombinedKey) {
  CGraphicResourcesManager manager;
  const std::string picture = Fixture("colour4.bmp"), mask = Fixture("maskgrey4.bmp");
  std::unique_ptr<ISharedImage> combined(manager.GetImage(picture.c_str(), mask.c_str()));
  ASSERT_TRUE(combined);
  EXPECT_EQ(3, manager.GetCachedImageCount()) << "picture, mask and their combination";
  // Mask grey 128 becomes the alpha, and each colour is multiplied by 128 / 255: 200 gives 100
  // (0x64), 100 gives 50 (0x32) and 50 gives 25 (0x19).
  EXPECT_EQ(0x80643219u, ImagePixel(*combined, 2, 2));
  std::unique_ptr<ISharedImage> again(manager.GetImage(picture.c_str(), mask.c_str()));
  EXPECT_EQ(combined->GetHandleConst(), again->GetHandleConst());
  EXPECT_EQ(3, again->GetShareCount());
}

TEST(GraphicResourcesManager, CreateAlphaImageTakesAlphaFromTheMasksLuminance) {
  std::unique_ptr<ISharedImage> colour(
      CGraphicResourcesManager::LoadImageFile(Fixture("colour4.bmp").c_str()));
  ASSERT_TRUE(colour);
  const struct {
    const char* mask;
    uint32_t expected;
  } cases[] = {
      {"maskwhite4.bmp", 0xFFC86432u},  // the colour unchanged, opaque
      {"maskblack4.bmp", 0x00000000u},  // transparent black
      {"maskgrey4.bmp", 0x80643219u},   // alpha 128, colour x 128 / 255
  };
  for (const auto& c : cases) {
    std::unique_ptr<ISharedImage> mask(CGraphicResourcesManager::LoadImageFile(Fixture(c.mask).c_str()));
    ASSERT_TRUE(mask) << c.mask;
    std::unique_ptr<ISharedImage> combined(CGraphicResourcesManager::CreateAlphaImage(*colour, *mask));
    ASSERT_TRUE(combined) << c.mask;
    EXPECT_EQ(C2DSize(4, 4), combined->GetSize());
    EXPECT_EQ(1, combined->GetShareCount()) << "the image alone keeps the combined pixels";
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(c.expected, ImagePixel(*combined, x, y)) << c.mask << " " << x << "," << y;
  }
}

// The result takes the picture's size. Pixels that the 2 x 2 mask does not reach count as alpha 0
// and, being premultiplied, become 0 in every channel; the 8 x 8 mask does not enlarge the result.
TEST(GraphicResourcesManager, SmallerMaskLeavesTheRestTransparentAndLargerOneIsCut) {
  std::unique_ptr<ISharedImage> colour(
      CGraphicResourcesManager::LoadImageFile(Fixture("colour4.bmp").c_str()));
  std::unique_ptr<ISharedImage> small(
      CGraphicResourcesManager::LoadImageFile(Fixture("maskwhite2.bmp").c_str()));
  std::unique_ptr<ISharedImage> large(
      CGraphicResourcesManager::LoadImageFile(Fixture("maskwhite8.bmp").c_str()));
  ASSERT_TRUE(colour && small && large);
  std::unique_ptr<ISharedImage> a(CGraphicResourcesManager::CreateAlphaImage(*colour, *small));
  ASSERT_TRUE(a);
  EXPECT_EQ(C2DSize(4, 4), a->GetSize());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(x < 2 && y < 2 ? 0xFFC86432u : 0u, ImagePixel(*a, x, y)) << x << "," << y;
  std::unique_ptr<ISharedImage> b(CGraphicResourcesManager::CreateAlphaImage(*colour, *large));
  ASSERT_TRUE(b);
  EXPECT_EQ(C2DSize(4, 4), b->GetSize());
  EXPECT_EQ(0xFFC86432u, ImagePixel(*b, 3, 3));
}

// An image that claims a size no bitmap can have.
class CHugeImage : public IImage {
 public:
  HBITMAP GetHandle() override { return nullptr; }
  HBITMAP GetHandleConst() const override { return nullptr; }
  // At 4 bytes a pixel this asks for 160,000,000,000 bytes, more than a 32-bit size can count, so
  // creating the bitmap has to fail.
  C2DSize GetSize() const override { return C2DSize(200000, 200000); }
  int GetBitsPerPixel() const override { return 32; }
};

TEST(GraphicResourcesManager, CreateAlphaImageGivesNullWhenNoBitmapCanBeMade) {
  CHugeImage huge;
  auto mask = MakeUniformImage(2, 2, 0xFFFFFFFFu);
  EXPECT_EQ(nullptr, CGraphicResourcesManager::CreateAlphaImage(huge, *mask));
  // An image without a bitmap has size 0 x 0, the other case in which nothing can be made.
  CSharedImage empty(static_cast<HBITMAP>(nullptr));
  EXPECT_EQ(nullptr, CGraphicResourcesManager::CreateAlphaImage(empty, *mask));
}

TEST(GraphicResourcesManager, HitBitmapIsBlackAndWhiteAndDecidesHits) {
  CGraphicResourcesManager manager;
  const std::string path = Fixture("hithalves.bmp");
  std::unique_ptr<ISharedBitmap> hit(manager.GetHitBitmap(path.c_str()));
  ASSERT_TRUE(hit);
  // One bit a pixel: the hit picture is reduced to black and white when it is converted, so a hit
  // test depends only on which of the two a pixel became.
  EXPECT_EQ(1, hit->GetBitsPerPixel());
  EXPECT_EQ(C2DSize(8, 4), hit->GetSize());
  EXPECT_EQ(2, hit->GetShareCount());
  std::unique_ptr<ISharedBitmap> again(manager.GetHitBitmap(path.c_str()));
  EXPECT_EQ(hit->GetHandle(), again->GetHandle());
  EXPECT_EQ(3, again->GetShareCount());

  std::unique_ptr<ISharedImage> picture(manager.GetImage(Fixture("stripes16x8.bmp").c_str()));
  CImageCatalog catalog(1);
  catalog.SetNormalImage(0, *picture, hit.get());
  // Columns 0 to 3 hit and 4 to 7 do not, in all four rows; the picture itself is 16 x 8, so it is
  // the hit bitmap that decides.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(x < 4, catalog.HitTestElement(0, C2DPoint(x, y), C2DPoint())) << x << "," << y;
  EXPECT_FALSE(catalog.HitTestElement(0, C2DPoint(2, 5), C2DPoint()))
      << "inside the picture, outside the hit bitmap";
}

}  // namespace
