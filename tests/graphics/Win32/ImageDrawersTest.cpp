/*
 * Checks which source pixels the film-strip, picture and state drawers paint, how they answer hit
 * tests and when they raise invalidate events. A test puts a picture into a drawer or its catalog,
 * sets size and index, draws onto a DIB canvas and compares pixels. Where the drawing calls matter
 * too, a recording surface wraps the canvas, passes the drawing on and keeps the calls as text.
 * Fixture pictures encode column and row in their colour channels, so one pixel tells where it
 * came from. Catalogs get their slot count from Truncate before slots are filled, and frame sizes
 * are read only after UpdateFrameSize.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CGraphicResourcesManager.h"
#include "Graphics/Win32/CImageGraphics.h"
#include "Graphics/Win32/CMultiFilmStripDrawer.h"
#include "Graphics/Win32/CMultiImageDrawer.h"
#include "Win32/CRecordingSurface.h"
#include "Win32/ImageTestSupport.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using VexaTest::CDibCanvas;
using VexaTest::Fixture;
using VexaTest::MakeImage;
using VexaTest::MakeUniformImage;

namespace {

// Counts invalidate events of one drawer for as long as it lives. The drawer's event holds a
// pointer to the listener member, so an instance must be declared after its drawer: locals are
// destroyed in reverse order, and the destructor still needs the drawer to unregister.
struct CInvalidations {
  explicit CInvalidations(I2DGraphics& g) : graphics(g), listener(this, &CInvalidations::On) {
    graphics.GetInvalidateEvent().AppendListener(&listener);
  }
  ~CInvalidations() { graphics.GetInvalidateEvent().RemoveListener(&listener); }
  void On(const C2DRectangle&) { ++count; }
  I2DGraphics& graphics;
  int count = 0;
  Vexa::Core::TArgCommand<CInvalidations, const C2DRectangle&> listener;
};

// GetSize writes into storage supplied by the caller. Returning the result by value lets it be
// compared inside one expectation without any reference to the local escaping.
C2DSize SizeOf(const I2DGraphics& g) {
  C2DSize s;
  return g.GetSize(s);
}

// The caller owns the loaded picture. A null result means the fixture could not be loaded, which
// is why several tests assert on it before dereferencing.
std::unique_ptr<ISharedImage> Load(const char* name) {
  return std::unique_ptr<ISharedImage>(CGraphicResourcesManager::LoadImageFile(Fixture(name).c_str()));
}

// The source row a pixel of the 40 x 300 strip fixture comes from.
int StripRow(uint32_t pixel) { return int(pixel >> 16 & 0xFF) + (int(pixel >> 8 & 0xFF) ? 256 : 0); }

// The top byte is 0 while the opaque pictures have 0xFF there, so a full 32-bit comparison tells
// an untouched pixel from any opaque picture pixel.
constexpr uint32_t kMarker = 0x00ABCDEFu;

// ---- film strips

TEST(FilmStripDrawer, SixVerticalFramesOfA300RowStripShowFiftyRowsEach) {
  // Frames are stacked, so each is 300 / 6 = 50 rows high and keeps the full width of 40. Frame 2
  // starts at row 2 x 50 = 100 and ends at row 149.
  auto strip = Load("strip40x300.bmp");
  ASSERT_TRUE(strip);
  CMultiFilmStripDrawer drawer;
  drawer.GetCatalog().Truncate(1);
  drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
  drawer.SetFrameCount(6);
  drawer.UpdateFrameSize();
  EXPECT_EQ(C2DSize(40, 50), SizeOf(drawer));
  drawer.SetFrameIndex(2);
  // Ten rows taller than a frame, so that painting past the frame's lower edge would overwrite the
  // marker.
  CDibCanvas canvas(32, 40, 60);
  canvas.Fill32(kMarker);
  drawer.Draw(*canvas.surface, nullptr);
  for (int y = 0; y < 50; ++y) {
    EXPECT_EQ(100 + y, StripRow(canvas.Pixel32(0, y))) << "row " << y;
    // Blue holds the source column times 6, so the last column must read 39 x 6 = 234. This
    // catches a sideways shift that the row check alone would not see.
    EXPECT_EQ(39u * 6, canvas.Pixel32(39, y) & 0xFF) << "row " << y;
  }
  for (int y = 50; y < 60; ++y) EXPECT_EQ(kMarker, canvas.Pixel32(5, y)) << "below the frame, row " << y;
}

// 300 rows do not divide evenly by 7, so the order of the arithmetic shows. The frame height is
// 300 / 7 = 42, but frame 3 starts at 3 x 300 / 7 = 128. Multiplying the rounded height instead
// would give 3 x 42 = 126, and the error would grow with the frame index.
TEST(FilmStripDrawer, SevenFramesMultiplyBeforeDividing) {
  auto strip = Load("strip40x300.bmp");
  ASSERT_TRUE(strip);
  CMultiFilmStripDrawer drawer;
  drawer.GetCatalog().Truncate(1);
  drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
  drawer.SetFrameCount(7);
  drawer.UpdateFrameSize();
  EXPECT_EQ(C2DSize(40, 42), SizeOf(drawer));
  drawer.SetFrameIndex(3);
  EXPECT_EQ(128, drawer.GetFrameOffset());
  CDibCanvas canvas(32, 40, 42);
  drawer.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(128, StripRow(canvas.Pixel32(0, 0)));
  // The last of the 42 rows is 128 + 41 = 169.
  EXPECT_EQ(169, StripRow(canvas.Pixel32(0, 41)));
  // A region is drawn from the same frame, at its own place.
  CDibCanvas part(32, 40, 42);
  part.Fill32(kMarker);
  CSimple2DRegion region(C2DRectangle(10, 20, 5, 4));
  drawer.Draw(*part.surface, &region);
  // Canvas row 20 shows strip row 128 + 20 = 148: the region limits what is painted but does not
  // move the frame's origin.
  EXPECT_EQ(148, StripRow(part.Pixel32(10, 20)));
  // The region covers columns 10 to 14 and rows 20 to 23, so this is its last pixel. The two
  // marker checks below sit just left of it and just under it.
  EXPECT_EQ(14u * 6, part.Pixel32(14, 23) & 0xFF);
  EXPECT_EQ(kMarker, part.Pixel32(9, 20));
  EXPECT_EQ(kMarker, part.Pixel32(10, 24));
}

// A count of 0 would otherwise be a division by zero, and -3 would give a negative height. Both
// must behave like one frame that spans the whole strip.
TEST(FilmStripDrawer, FrameCountBelowOneActsAsOne) {
  auto strip = Load("strip40x300.bmp");
  ASSERT_TRUE(strip);
  for (int count : {0, -3}) {
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().Truncate(1);
    drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
    drawer.SetFrameCount(count);
    drawer.UpdateFrameSize();
    EXPECT_EQ(C2DSize(40, 300), SizeOf(drawer)) << count;
    drawer.SetFrameIndex(1);
    // The index is not clamped to the frame count: frame 1 starts at 1 x 300 / 1 = 300, one row
    // after the last row, 299.
    EXPECT_EQ(300, drawer.GetFrameOffset()) << count;
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0))) << "frame 1 of 1 lies past the strip";
    drawer.SetFrameIndex(0);
    CDibCanvas canvas(32, 40, 300);
    drawer.Draw(*canvas.surface, nullptr);
    EXPECT_EQ(0, StripRow(canvas.Pixel32(0, 0)));
    // Red alone cannot hold 299. The row arrives as red 43 with a non-zero green, which StripRow
    // turns into 43 + 256.
    EXPECT_EQ(299, StripRow(canvas.Pixel32(0, 299)));
  }
}

// With vertical off, the width is divided and the height is kept: 60 / 3 = 20 columns by 10 rows.
// Red carries the column and green the row of the source.
TEST(FilmStripDrawer, HorizontalFramesLieSideBySide) {
  auto strip =
      MakeImage(60, 10, [](int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8; });
  CMultiFilmStripDrawer drawer;
  drawer.SetVertical(false);
  drawer.GetCatalog().Truncate(1);
  drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
  drawer.SetFrameCount(3);
  drawer.UpdateFrameSize();
  EXPECT_EQ(C2DSize(20, 10), SizeOf(drawer));
  drawer.SetFrameIndex(1);
  CDibCanvas canvas(32, 20, 10);
  drawer.Draw(*canvas.surface, nullptr);
  // Frame 1 starts at column 20, which is 0x14. Its last pixel, checked next, comes from column 20
  // + 19 = 39 (0x27) and row 9.
  EXPECT_EQ(0xFF140000u, canvas.Pixel32(0, 0));
  EXPECT_EQ(0xFF270900u, canvas.Pixel32(19, 9));
}

// An index outside the strip is allowed and simply shows nothing. The extreme values matter
// because 300 x 2^30 does not fit in 32 bits, and a wrapped offset could land back inside the
// strip.
TEST(FilmStripDrawer, FarFramesDrawNothingAndMiss) {
  auto strip = Load("strip40x300.bmp");
  CMultiFilmStripDrawer drawer;
  drawer.GetCatalog().Truncate(1);
  drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
  drawer.SetFrameCount(6);
  drawer.UpdateFrameSize();
  EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 49)));
  drawer.SetFrameIndex(5);
  // Frame 5 starts at row 250, so its local row 49 is the last row of the strip. Index 6, the
  // first value in the loop, starts exactly one row past it.
  EXPECT_TRUE(drawer.HitTest(C2DPoint(39, 49))) << "source row 299";
  for (int frame : {6, 1 << 30, -1, -(1 << 30)}) {
    drawer.SetFrameIndex(frame);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0))) << frame;
    CDibCanvas canvas(32, 40, 50);
    VexaTest::CRecordingSurface recorder(*canvas.surface);
    drawer.Draw(recorder, nullptr);
    // An empty call list is stricter than unchanged pixels: not even a zero-sized draw may reach
    // the surface.
    EXPECT_TRUE(recorder.calls.empty()) << frame;
  }
}

// What counts is whether the bitmap behind the selected slot differs, not whether the index does.
// Slots 0 and 1 hold the same picture, once as normal and once as alpha. The picture in slot 2 has
// equal size and pixels but is another bitmap, so moving to it does invalidate.
TEST(FilmStripDrawer, SwitchingBetweenSlotsOfOneBitmapDoesNotInvalidate) {
  auto a = MakeUniformImage(10, 40, 0xFF000000u);
  auto b = MakeUniformImage(10, 40, 0xFF000000u);
  CMultiFilmStripDrawer drawer;
  CDynamicImageCatalog& catalog = drawer.GetCatalog();
  catalog.Truncate(4);
  catalog.SetNormalImage(0, *a, nullptr);
  catalog.SetAlphaImage(1, *a, nullptr);
  catalog.SetNormalImage(2, *b, nullptr);
  CInvalidations events(drawer);
  drawer.SetStripIndex(1);
  EXPECT_EQ(0, events.count) << "same bitmap";
  drawer.SetStripIndex(2);
  EXPECT_EQ(1, events.count);
  drawer.SetStripIndex(2);
  EXPECT_EQ(1, events.count) << "unchanged";
  drawer.SetStripIndex(3);
  EXPECT_EQ(2, events.count) << "an empty slot differs";
  EXPECT_TRUE(drawer.IsTransparent());
  EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
  drawer.SetFrameIndex(1);
  drawer.SetFrameCount(2);
  // The new frame index and the new frame count each add one event to the two from the strip
  // changes.
  EXPECT_EQ(4, events.count);
}

// ---- picture drawer: 1:1, tiled, stretched

TEST(ImageGraphics, NormalModeDrawsThePicture1To1LimitedToTheArea) {
  auto picture = Load("gradient32.bmp");
  CImageGraphics g;
  EXPECT_TRUE(g.IsTransparent()) << "empty";
  EXPECT_EQ(C2DSize(), g.GetImageSize());
  g.SetNormalImage(*picture, nullptr);
  EXPECT_FALSE(g.IsTransparent());
  g.SizeToImage();
  EXPECT_EQ(C2DSize(32, 32), SizeOf(g));
  // Smaller than the 32 x 32 picture, so drawing has to be cut to the drawer's area, while the hit
  // test further down still follows the picture's bounds.
  g.SetSize(C2DSize(20, 20));
  CDibCanvas canvas(32, 40, 40);
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  g.Draw(recorder, nullptr);
  const std::vector<std::string> expected = {"DrawImage (0,0) (0,0) 20x20"};
  EXPECT_EQ(expected, recorder.calls);
  // The gradient stores column x 8 in red and row x 8 in green: 19 x 8 = 152 = 0x98 and 10 x 8 =
  // 80 = 0x50.
  EXPECT_EQ(0xFF985040u, canvas.Pixel32(19, 10));
  EXPECT_TRUE(g.HitTest(C2DPoint(31, 31))) << "the picture's bounds, not the drawer's";
  EXPECT_FALSE(g.HitTest(C2DPoint(32, 0)));
}

TEST(ImageGraphics, TiledDrawerCoversItsAreaWithTilesFromItsOrigin) {
  auto picture = Load("gradient32.bmp");
  ASSERT_TRUE(picture);
  CImageGraphics g;
  g.SetNormalImage(*picture, nullptr);
  g.SetDrawMode(CImageGraphics::eRepeat);
  g.SetSize(C2DSize(100, 30));
  CDibCanvas canvas(32, 110, 40);
  canvas.Fill32(kMarker);
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  g.Draw(recorder, nullptr);
  // In the recorded text the first pair is the source point and the second the destination. A
  // width of 100 takes three full tiles of 32 and a remainder of 4, and the height of 30 trims
  // each tile's last two rows.
  const std::vector<std::string> tiles = {"DrawImage (0,0) (0,0) 32x30", "DrawImage (0,0) (32,0) 32x30",
                                          "DrawImage (0,0) (64,0) 32x30", "DrawImage (0,0) (96,0) 4x30"};
  EXPECT_EQ(tiles, recorder.calls);
  for (int y = 0; y < 40; y += 3)
    for (int x = 0; x < 110; ++x) {
      // The remainder x % 32 finds the source column inside whichever tile covers x. The canvas is
      // larger than the drawer on both axes, so everything past 100 x 30 must keep the marker.
      const uint32_t expected =
          x < 100 && y < 30 ? 0xFF000040u | uint32_t(x % 32 * 8) << 16 | uint32_t(y * 8) << 8 : kMarker;
      ASSERT_EQ(expected, canvas.Pixel32(x, y)) << x << "," << y;
    }
}

// Tiles stay anchored at the drawer's origin even when a region starts in the middle of one.
// Columns 40 to 59 lie in the tile that begins at 32, so they show source columns 8 to 27. Tiling
// from the region's own corner would show columns 0 to 19.
TEST(ImageGraphics, TiledRegionDrawsOnlyItsOwnColumns) {
  auto picture = Load("gradient32.bmp");
  CImageGraphics g;
  g.SetNormalImage(*picture, nullptr);
  g.SetDrawMode(CImageGraphics::eRepeat);
  g.SetSize(C2DSize(100, 30));
  CDibCanvas canvas(32, 100, 30);
  canvas.Fill32(kMarker);
  CSimple2DRegion region(C2DRectangle(40, 0, 20, 30));
  g.Draw(*canvas.surface, &region);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool inside = x >= 40 && x < 60;
      const uint32_t expected =
          inside ? 0xFF000040u | uint32_t((x - 32) * 8) << 16 | uint32_t(y * 8) << 8 : kMarker;
      ASSERT_EQ(expected, canvas.Pixel32(x, y)) << x << "," << y;
    }
  EXPECT_EQ(0xFF400040u, canvas.Pixel32(40, 0)) << "source column 8 at x = 40";
  EXPECT_EQ(0xFFD80040u, canvas.Pixel32(59, 0)) << "source column 27 at x = 59";
}

TEST(ImageGraphics, TiledHitTestFoldsThePointIntoOneTile) {
  CDIBBitmap hit(32, C2DSize(4, 4));
  // DIB rows are stored bottom-up, so memory row 3 of a 4-row bitmap is the top one. Index 3 x 4 +
  // 1 = 13 therefore sets the pixel at (1, 0).
  static_cast<uint32_t*>(hit.GetBits())[3 * 4 + 1] = 0x00FFFFFFu;  // top row, column 1
  auto picture = MakeUniformImage(4, 4, 0xFF000000u);
  CImageGraphics g;
  g.SetDrawMode(CImageGraphics::eRepeat);
  EXPECT_FALSE(g.HitTest(C2DPoint(0, 0))) << "no picture";
  g.SetNormalImage(*picture, &hit);
  g.SetSize(C2DSize(40, 40));
  EXPECT_TRUE(g.HitTest(C2DPoint(1, 0)));
  // Each axis is reduced modulo the tile size of 4: (9, 8) becomes (1, 0), the one set pixel, as
  // does (37, 36). Below, (9, 9) becomes (1, 1) and misses.
  EXPECT_TRUE(g.HitTest(C2DPoint(9, 8)));
  EXPECT_TRUE(g.HitTest(C2DPoint(37, 36)));
  EXPECT_FALSE(g.HitTest(C2DPoint(2, 0)));
  EXPECT_FALSE(g.HitTest(C2DPoint(9, 9)));
}

// Neither the drawer's bounds nor the picture's alpha plays a part in stretch mode. The picture is
// fully clear and two of the points lie outside the 20 x 10 area, yet all of them hit.
TEST(ImageGraphics, StretchedDrawerHitsEveryPoint) {
  auto clear = MakeUniformImage(4, 4, 0u);
  CImageGraphics g;
  g.SetAlphaImage(*clear, nullptr);
  g.SetDrawMode(CImageGraphics::eStretch);
  g.SetSize(C2DSize(20, 10));
  for (const C2DPoint& p : {C2DPoint(0, 0), C2DPoint(19, 9), C2DPoint(-3, 50), C2DPoint(1000, 1000)})
    EXPECT_TRUE(g.HitTest(p)) << p.x << "," << p.y;
  EXPECT_TRUE(g.IsTransparent());
}

TEST(ImageGraphics, StretchedAlphaPictureMixesWithTheBackground) {
  // Uniform red at alpha 128 (premultiplied), stretched to twice its size over blue.
  auto picture = MakeUniformImage(8, 8, 0x80800000u);
  CImageGraphics g;
  g.SetAlphaImage(*picture, nullptr);
  g.SetDrawMode(CImageGraphics::eStretch);
  g.SetSize(C2DSize(16, 16));
  CDibCanvas canvas(32, 16, 16);
  canvas.Fill32(0xFF0000FFu);
  g.Draw(*canvas.surface, nullptr);
  // Constant-alpha blend: red 128 + 0, blue 0 + 255 x (255 - 128) / 255 = 127.
  int bad = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t p = canvas.Pixel32(x, y);
      // Each channel may be off by 1 to allow for rounding in the blend. Wrong pixels are counted,
      // so a bad blend gives one failure instead of up to 256.
      bad +=
          std::abs(int(p >> 16 & 0xFF) - 128) > 1 || std::abs(int(p & 0xFF) - 127) > 1 || (p >> 8 & 0xFF) > 1;
    }
  EXPECT_EQ(0, bad) << std::hex << "pixel (5, 5) is " << canvas.Pixel32(5, 5);
}

// Stretch mode keeps a scaled copy between draws. The picture shares its pixels with the bitmap,
// so writing through bits changes the source without the drawer noticing, and the canvas colour
// then shows whether the copy or the source was used.
TEST(ImageGraphics, StretchedCopyIsRedrawnOnlyForANewPictureOrSize) {
  CDIBBitmap bitmap(32, C2DSize(4, 4));
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  for (int i = 0; i < 16; ++i) bits[i] = 0xFF00FF00u;
  std::unique_ptr<ISharedImage> picture(dynamic_cast<ISharedImage*>(bitmap.CreateImage()));
  CImageGraphics g;
  // The mode is set before the listener is attached, because changing it raises an event that
  // would spoil the zero count.
  g.SetDrawMode(CImageGraphics::eStretch);
  g.SetSize(C2DSize(8, 8));
  CInvalidations events(g);
  g.SetNormalImage(*picture, nullptr);
  EXPECT_EQ(0, events.count) << "setting a picture does not invalidate";
  CDibCanvas canvas(32, 12, 12);
  g.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(0xFF00FF00u, canvas.Pixel32(3, 3));
  // The picture's pixels change behind the drawer's back: the copy is kept.
  for (int i = 0; i < 16; ++i) bits[i] = 0xFFFF0000u;
  g.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(0xFF00FF00u, canvas.Pixel32(3, 3)) << "drawn from the kept copy";
  g.SetSize(C2DSize(10, 10));
  g.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(0xFFFF0000u, canvas.Pixel32(3, 3)) << "a new size stretches again";
  // Pixel (9, 9) lies outside the former 8 x 8 copy, so its colour shows that the new copy fills
  // the new size.
  EXPECT_EQ(0xFFFF0000u, canvas.Pixel32(9, 9));
  for (int i = 0; i < 16; ++i) bits[i] = 0xFF0000FFu;
  // This is the same picture object as before. Setting it again is enough to drop the kept copy,
  // so this is how a caller makes changed pixels visible.
  g.SetNormalImage(*picture, nullptr);
  g.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(0xFF0000FFu, canvas.Pixel32(3, 3)) << "a replaced picture stretches again";
  EXPECT_EQ(0, events.count);
}

TEST(ImageGraphics, StretchedOpaquePictureDrawsOpaquePixelsOfTheSource) {
  auto picture = Load("stripes16x8.bmp");
  CImageGraphics g;
  g.SetNormalImage(*picture, nullptr);
  g.SetDrawMode(CImageGraphics::eStretch);
  g.SetSize(C2DSize(64, 16));
  CDibCanvas canvas(32, 64, 16);
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  g.Draw(recorder, nullptr);
  // The scaled copy goes out through DrawBitmap in a single call, whereas the normal and tiled
  // modes use DrawImage.
  const std::vector<std::string> expected = {"DrawBitmap (0,0) (0,0) 64x16"};
  EXPECT_EQ(expected, recorder.calls);
  // Bands of 16 columns: red, green, blue, white; band centres are exact.
  const uint32_t bands[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  // The 16 source columns are widened four times, so each 4-column stripe becomes 16 columns. The
  // centres checked are 8, 24, 40 and 56, away from the edges where scaling could mix neighbours.
  for (int band = 0; band < 4; ++band)
    for (int y : {0, 7, 15}) EXPECT_EQ(bands[band], canvas.Pixel32(band * 16 + 8, y)) << band << "," << y;
}

TEST(ImageGraphics, StretchedDrawerWhoseCopyCannotBeMadeDrawsNothing) {
  auto picture = MakeUniformImage(4, 4, 0xFF102030u);
  CImageGraphics g;
  g.SetNormalImage(*picture, nullptr);
  g.SetDrawMode(CImageGraphics::eStretch);
  // At 4 bytes a pixel this copy would need 360 billion bytes, so creating it fails. Drawing must
  // then do nothing, while hit testing, which does not depend on the copy, still succeeds.
  g.SetSize(C2DSize(300000, 300000));
  CDibCanvas canvas(32, 8, 8);
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  g.Draw(recorder, nullptr);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(g.HitTest(C2DPoint(1, 1)));
  g.SetSize(C2DSize(0, 0));
  g.Draw(recorder, nullptr);
  EXPECT_TRUE(recorder.calls.empty());
  // A picture without a bitmap leaves the area as it was.
  CSharedImage empty(static_cast<HBITMAP>(nullptr));
  g.SetNormalImage(empty, nullptr);
  g.SetSize(C2DSize(8, 8));
  canvas.Fill32(kMarker);
  g.Draw(recorder, nullptr);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(kMarker, canvas.Pixel32(3, 3));
}

TEST(ImageGraphics, SetDrawModeInvalidatesOnlyOnChange) {
  CImageGraphics g;
  g.SetSize(C2DSize(5, 5));
  CInvalidations events(g);
  // Normal is the mode a new drawer starts in, so this call changes nothing.
  g.SetDrawMode(CImageGraphics::eNormal);
  EXPECT_EQ(0, events.count);
  g.SetDrawMode(CImageGraphics::eStretch);
  EXPECT_EQ(1, events.count);
}

// ---- state pictures

TEST(MultiImageDrawer, MaxImageSizeTakesEachAxisOnItsOwn) {
  auto tall = MakeUniformImage(10, 40, 0u);
  auto wide = MakeUniformImage(30, 20, 0u);
  CMultiImageDrawer drawer;
  EXPECT_EQ(C2DSize(), drawer.GetMaxImageSize());
  drawer.GetCatalog().Truncate(3);
  drawer.GetCatalog().SetNormalImage(0, *tall, nullptr);
  drawer.GetCatalog().SetAlphaImage(2, *wide, nullptr);
  // Width comes from the second picture and height from the first, a size that neither has. The
  // unfilled slot 1 adds nothing.
  EXPECT_EQ(C2DSize(30, 40), drawer.GetMaxImageSize());
  drawer.SizeToImages();
  EXPECT_EQ(C2DSize(30, 40), SizeOf(drawer));
}

TEST(MultiImageDrawer, DrawsThePictureOfTheCurrentState) {
  const uint32_t colours[] = {0xFF808080u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
  // Keeps the five pictures alive through the whole test. Declared before the drawer, it is
  // destroyed after it.
  std::vector<std::unique_ptr<ISharedImage>> pictures;
  CMultiImageDrawer drawer;
  drawer.GetCatalog().Truncate(CMultiImageDrawer::eStateSlotCount);
  for (int i = 0; i < 5; ++i) {
    pictures.push_back(MakeUniformImage(6, 6, colours[i]));
    drawer.GetCatalog().SetNormalImage(i, *pictures.back(), nullptr);
  }
  drawer.SizeToImages();
  CInvalidations events(drawer);
  for (int state : {CMultiImageDrawer::ePlain, CMultiImageDrawer::eHover, CMultiImageDrawer::ePushed,
                    CMultiImageDrawer::eDisabled, CMultiImageDrawer::eFocus}) {
    drawer.SetIndex(state);
    CDibCanvas canvas(32, 8, 8);
    canvas.Fill32(kMarker);
    drawer.Draw(*canvas.surface, nullptr);
    // State values double as catalog slots and as indexes into colours, so a state drawn from the
    // wrong slot shows another colour.
    EXPECT_EQ(colours[state], canvas.Pixel32(0, 0)) << state;
    EXPECT_EQ(colours[state], canvas.Pixel32(5, 5)) << state;
    EXPECT_EQ(kMarker, canvas.Pixel32(6, 6)) << state;
  }
  EXPECT_EQ(5, events.count) << "starting at 0, each of the five states is a change";
  drawer.SetIndex(CMultiImageDrawer::eFocus);
  EXPECT_EQ(5, events.count);
}

TEST(MultiImageDrawer, RegionDrawsTheSamePartOfThePicture) {
  auto picture = Load("gradient32.bmp");
  CMultiImageDrawer drawer;
  drawer.GetCatalog().Truncate(1);
  drawer.GetCatalog().SetNormalImage(0, *picture, nullptr);
  drawer.SizeToImages();
  CDibCanvas canvas(32, 32, 32);
  canvas.Fill32(kMarker);
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  CSimple2DRegion region(C2DRectangle(4, 6, 3, 2));
  drawer.Draw(recorder, &region);
  // Source and destination points are equal, so a region uncovers its own part of the picture
  // instead of moving the top-left corner there. Pixel (4, 6) reads 4 x 8 = 0x20 in red and 6 x 8
  // = 0x30 in green.
  const std::vector<std::string> expected = {"DrawImage (4,6) (4,6) 3x2"};
  EXPECT_EQ(expected, recorder.calls);
  EXPECT_EQ(0xFF203040u, canvas.Pixel32(4, 6));
  EXPECT_EQ(kMarker, canvas.Pixel32(3, 6));
}

TEST(MultiImageDrawer, AnEmptySlotDrawsNothingIsTransparentAndNeverHits) {
  auto picture = MakeUniformImage(6, 6, 0xFF000000u);
  CMultiImageDrawer drawer;
  drawer.GetCatalog().Truncate(2);
  drawer.GetCatalog().SetNormalImage(0, *picture, nullptr);
  drawer.SetSize(C2DSize(6, 6));
  EXPECT_FALSE(drawer.IsTransparent());
  EXPECT_TRUE(drawer.HitTest(C2DPoint(2, 2)));
  // Slot 1 exists but was never filled, 2 is one past the end and -1 lies before the start. All
  // three must act alike, so an index out of range needs no check by the caller.
  for (int index : {1, 2, -1}) {
    drawer.SetIndex(index);
    EXPECT_TRUE(drawer.IsTransparent()) << index;
    EXPECT_FALSE(drawer.HitTest(C2DPoint(2, 2))) << index;
    CDibCanvas canvas(32, 8, 8);
    VexaTest::CRecordingSurface recorder(*canvas.surface);
    drawer.Draw(recorder, nullptr);
    EXPECT_TRUE(recorder.calls.empty()) << index;
  }
}

}  // namespace
