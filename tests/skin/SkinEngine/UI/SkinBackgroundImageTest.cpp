// The SKIN root's "background_image": the window's size and the pixels it
// paints, for both roots, with masks, tiling and stretching.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using Vexa::Core::C2DSize;

const uint32_t kRed = 0xFF0000u;
const uint32_t kBlue = 0x0000FFu;
const uint32_t kGreen = 0x00FF00u;

// A folder of generated pictures and a skin file beside them.
class CImageSkinFolder {
 public:
  explicit CImageSkinFolder(const std::string& name)
      : m_path(std::filesystem::temp_directory_path() / ("vexa_skin_bg_" + name)) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~CImageSkinFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  // 40 x 30: red on the left half, blue on the right.
  void WriteHalves(const char* file) {
    std::vector<uint32_t> pixels(40 * 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) pixels[y * 40 + x] = x < 20 ? kRed : kBlue;
    Write(file, pixels, 40, 30);
  }
  // A mask of the halves' size: white, with a black top-left 10 x 10 corner
  // (transparent) and a mid-grey one at the bottom right.
  void WriteMask(const char* file) {
    std::vector<uint32_t> pixels(40 * 30, 0xFFFFFFu);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) pixels[y * 40 + x] = 0;
    for (int y = 20; y < 30; ++y)
      for (int x = 30; x < 40; ++x) pixels[y * 40 + x] = 0x808080u;
    Write(file, pixels, 40, 30);
  }
  // The mouse mask ("_mouse" then "_mask" before the extension), the halves'
  // size: white (reacts to the mouse) on the left, black on the right.
  void WriteMouseMask(const char* file) {
    std::vector<uint32_t> pixels(40 * 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) pixels[y * 40 + x] = x < 20 ? 0xFFFFFFu : 0;
    Write(file, pixels, 40, 30);
  }
  // 8 x 8: green with a red top-left pixel.
  void WriteTile(const char* file) {
    std::vector<uint32_t> pixels(8 * 8, kGreen);
    pixels[0] = kRed;
    Write(file, pixels, 8, 8);
  }
  std::string WriteSkin(const std::string& xml) {
    const std::filesystem::path file = m_path / "skin.xml";
    std::ofstream(file) << xml;
    return file.string();
  }

 private:
  void Write(const char* file, const std::vector<uint32_t>& pixels, int width, int height) {
    ASSERT_TRUE(VexaTest::WriteBmpFile((m_path / file).string(), pixels.data(), width, height));
  }
  std::filesystem::path m_path;
};

bool LoadFile(CSkinWindowHost& host, const std::string& path) {
  host.skin.SetShowReport(false);
  return host.LoadPath(path);
}

uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) { return pixels[y * width + x]; }

struct SRootCase {
  const char* name;
  const char* lightMode;  // attribute text
};
const SRootCase kRoots[] = {{"light", ""}, {"native", " light_mode=\"false\""}};

TEST(SkinBackgroundImage, AnImageWithoutSizeGivesAWindowOfTheImagesSizeShowingItsPixels) {
  for (const SRootCase& root : kRoots) {
    SCOPED_TRACE(root.name);
    CImageSkinFolder folder(std::string("plain_") + root.name);
    folder.WriteHalves("halves.bmp");
    CSkinWindowHost host;
    ASSERT_TRUE(
        LoadFile(host, folder.WriteSkin(std::string("<SKIN") + root.lightMode +
                                        " background_color=\"#00FF00\" background_image=\"halves.bmp\"/>")));
    EXPECT_EQ(C2DSize(40, 30), host.Size());
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    ASSERT_EQ(40, width);
    ASSERT_EQ(30, height);
    if (root.lightMode[0] == '\0') {
      const std::string png =
          VexaTest::SaveScreenshot("skin-window-background-image", pixels.data(), width, height);
      std::printf("screenshot: %s\n", png.c_str());
    }
    // The image wins over "background_color".
    EXPECT_EQ(kRed, At(pixels, width, 5, 5));
    EXPECT_EQ(kRed, At(pixels, width, 19, 29));
    EXPECT_EQ(kBlue, At(pixels, width, 20, 0));
    EXPECT_EQ(kBlue, At(pixels, width, 39, 29));
  }
}

TEST(SkinBackgroundImage, TheMaskBesideTheImageGivesItsTransparency) {
  for (const SRootCase& root : kRoots) {
    SCOPED_TRACE(root.name);
    CImageSkinFolder folder(std::string("mask_") + root.name);
    folder.WriteHalves("halves.bmp");
    folder.WriteMask("halves_mask.bmp");
    CSkinWindowHost host;
    ASSERT_TRUE(LoadFile(host, folder.WriteSkin(std::string("<SKIN") + root.lightMode +
                                                " background_image=\"halves.bmp\"/>")));
    EXPECT_EQ(C2DSize(40, 30), host.Size());
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    ASSERT_EQ(40, width);
    ASSERT_EQ(30, height);
    if (root.lightMode[0] == '\0')
      std::printf(
          "screenshot: %s\n",
          VexaTest::SaveScreenshot("skin-window-background-mask", pixels.data(), width, height).c_str());
    // White mask: the picture as it is.
    EXPECT_EQ(kRed, At(pixels, width, 15, 15));
    EXPECT_EQ(kBlue, At(pixels, width, 25, 5));
    // Black mask: none of the picture, only what lies below it.
    const uint32_t below = At(pixels, width, 3, 3);
    EXPECT_NE(kRed, below);
    EXPECT_EQ(below, At(pixels, width, 9, 9));
    // Grey mask: half the picture's blue over that.
    const uint32_t half = At(pixels, width, 35, 25);
    for (int shift : {0, 8, 16}) {
      const int expected = ((kBlue >> shift & 0xFF) + (below >> shift & 0xFF)) / 2;
      EXPECT_NEAR(expected, static_cast<int>(half >> shift & 0xFF), 4)
          << std::hex << half << " over " << below << ", channel " << shift;
    }
  }
}

struct SMouseCase {
  const char* name;
  bool mask;
  bool mouseMask;
  bool hitCorner;  // (3, 3): black in the mask
  bool hitRight;   // (35, 5): black in the mouse mask
};

TEST(SkinBackgroundImage, TheMouseMaskOrElseTheMaskDecidesWhereTheBackgroundIsHit) {
  const SMouseCase cases[] = {{"neither", false, false, true, true},
                              {"mask only", true, false, false, true},
                              {"mouse mask", true, true, true, false},
                              {"mouse mask only", false, true, true, false}};
  for (const SMouseCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImageSkinFolder folder("mouse");
    folder.WriteHalves("halves.bmp");
    if (c.mask) folder.WriteMask("halves_mask.bmp");
    if (c.mouseMask) folder.WriteMouseMask("halves_mouse_mask.bmp");
    CSkinWindowHost host;
    ASSERT_TRUE(
        LoadFile(host, folder.WriteSkin("<SKIN light_mode=\"false\" background_image=\"halves.bmp\"/>")));
    // The native root paints (and hit-tests) with the drawer the window took.
    const Vexa::Graphics::I2DGraphics* drawer = host.skin.GetDrawer();
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(drawer->HitTest(Vexa::Core::C2DPoint(15, 15)));
    EXPECT_EQ(c.hitCorner, drawer->HitTest(Vexa::Core::C2DPoint(3, 3)));
    EXPECT_EQ(c.hitRight, drawer->HitTest(Vexa::Core::C2DPoint(35, 5)));
  }
}

void ExpectTiles(const std::vector<uint32_t>& pixels, int width) {
  for (int y : {0, 8, 16})
    for (int x : {0, 8, 16}) EXPECT_EQ(kRed, At(pixels, width, x, y)) << x << "," << y;
  EXPECT_EQ(kGreen, At(pixels, width, 12, 12));
  EXPECT_EQ(kGreen, At(pixels, width, 1, 0));
}

TEST(SkinBackgroundImage, ARepeatedImageWithoutSizeLeavesTheSizeToTheContent) {
  for (const SRootCase& root : kRoots) {
    SCOPED_TRACE(root.name);
    CImageSkinFolder folder(std::string("repeat_") + root.name);
    folder.WriteTile("tile.bmp");
    CSkinWindowHost host;
    ASSERT_TRUE(LoadFile(host, folder.WriteSkin(std::string("<SKIN") + root.lightMode +
                                                " background_image=\"tile.bmp\" repeat=\"true\"/>")));
    // No natural size and no content: the empty window's 20 x 20, not the tile's 8 x 8.
    EXPECT_EQ(C2DSize(20, 20), host.Size());
    if (root.lightMode[0] == '\0') continue;  // the light background fits its (empty) content
    // The window paints its own background at its size.
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    ASSERT_EQ(20, width);
    ASSERT_EQ(20, height);
    ExpectTiles(pixels, width);
  }
}

TEST(SkinBackgroundImage, ARepeatedImageTilesTheGivenSize) {
  for (const SRootCase& root : kRoots) {
    SCOPED_TRACE(root.name);
    CImageSkinFolder folder(std::string("tiles_") + root.name);
    folder.WriteTile("tile.bmp");
    CSkinWindowHost host;
    ASSERT_TRUE(LoadFile(host, folder.WriteSkin(std::string("<SKIN") + root.lightMode +
                                                " background_image=\"tile.bmp\" repeat=\"true\""
                                                " width=\"20\" height=\"20\"/>")));
    EXPECT_EQ(C2DSize(20, 20), host.Size());
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    ASSERT_EQ(20, width);
    ASSERT_EQ(20, height);
    ExpectTiles(pixels, width);
  }
}

TEST(SkinBackgroundImage, AStretchedImageFillsTheGivenSizeAndWinsOverRepeat) {
  for (const char* modes : {" stretch=\"true\"", " repeat=\"true\" stretch=\"true\""}) {
    for (const SRootCase& root : kRoots) {
      SCOPED_TRACE(std::string(root.name) + modes);
      CImageSkinFolder folder(std::string("stretch_") + root.name);
      folder.WriteHalves("halves.bmp");
      CSkinWindowHost host;
      ASSERT_TRUE(LoadFile(
          host,
          folder.WriteSkin(std::string("<SKIN") + root.lightMode +
                           " background_image=\"halves.bmp\" width=\"80\" height=\"60\"" + modes + "/>")));
      EXPECT_EQ(C2DSize(80, 60), host.Size());
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels = host.Capture(width, height);
      ASSERT_EQ(80, width);
      ASSERT_EQ(60, height);
      // Twice the picture: red up to x 39, blue from 40 on, to the edges.
      EXPECT_EQ(kRed, At(pixels, width, 2, 2));
      EXPECT_EQ(kRed, At(pixels, width, 36, 57));
      EXPECT_EQ(kBlue, At(pixels, width, 44, 2));
      EXPECT_EQ(kBlue, At(pixels, width, 79, 59));
    }
  }
}

}  // namespace
