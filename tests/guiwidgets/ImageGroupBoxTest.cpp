/*
 * Fills an image group box with up to nine tiled pictures, gives it a size, and checks where the
 * parts land, which pixels they paint, when the box counts as transparent and where it answers a
 * hit test. The pictures go in before SetSize, because the layout is worked out there from their
 * sizes. FirstMismatch compares a drawn box with the colours Expected derives from the box's own
 * part rectangles, so it proves the drawing and not the layout; the tables of literal rectangles
 * prove the layout. Two colours per part tell which part a pixel belongs to and whether it starts
 * a tile.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "DataModel/GUIWidgets/CImageGroupBoxGraphics.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/PictureTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::DrawDirectly;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Box = CImageGroupBoxGraphics;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// Per part: the colour of its tiles' first row and column, and of the rest.
uint32_t MarkOf(int part) { return 0x100000u * static_cast<uint32_t>(part + 1) + 0x0000F0u; }
// The blue byte is F0 in a mark and 00 in a plain colour, so the two never meet: part 0 gives
// 1000F0 and 401000, part 8 gives 9000F0 and 409000. None of them is white, the colour of an
// unpainted pixel.
uint32_t PlainOf(int part) { return 0x001000u * static_cast<uint32_t>(part + 1) + 0x400000u; }

// The nine picture sizes: 10 x 10 corners, edges 10 thick of different
// lengths, a 6 x 6 centre, so that each part's tiles show where they start.
C2DSize PictureSize(int part) {
  switch (part) {
    case Box::eTop:
      return C2DSize(7, 10);
    case Box::eBottom:
      return C2DSize(5, 10);
    case Box::eLeft:
      return C2DSize(10, 6);
    case Box::eRight:
      return C2DSize(10, 4);
    case Box::eCenter:
      return C2DSize(6, 6);
    default:
      return C2DSize(10, 10);
  }
}

void SetPart(Box& box, int part, C2DSize size, bool alpha = false) {
  auto picture = GUIWidgetsTest::MakeTileMarked(MarkOf(part), PlainOf(part), size.width, size.height);
  ASSERT_TRUE(picture);
  if (alpha)
    box.SetAlphaImage(part, *picture);
  else
    box.SetNormalImage(part, *picture, nullptr);
}

// What the box shows at (x, y): the last part in index order whose
// rectangle holds the point, its tile grid starting at the rectangle's corner.
uint32_t Expected(const Box& box, int x, int y, C2DSize (*pictureSize)(int) = PictureSize) {
  uint32_t colour = kWhite;
  for (int i = 0; i < Box::ePartCount; ++i) {
    const C2DRectangle r = box.GetPartRectangle(i);
    // No early exit on a hit: a later part overwrites the colour, just as it is drawn over the
    // earlier ones.
    if (!r.Contains(C2DPoint(x, y))) continue;
    const C2DSize tile = pictureSize(i);
    // Offsets count from the part's corner, not the box's. With the top edge at x = 10 and 7-wide
    // tiles, pixel (17, 3) has tx = 7 % 7 = 0 and so the mark colour, though ty is 3.
    const int tx = (x - r.x) % tile.width, ty = (y - r.y) % tile.height;
    colour = tx == 0 || ty == 0 ? MarkOf(i) : PlainOf(i);
  }
  return colour;
}

// The first pixel that differs from Expected, as "x,y: got ... wanted ...", or empty.
std::string FirstMismatch(Box& box, C2DSize (*pictureSize)(int) = PictureSize) {
  C2DSize size;
  box.GetSize(size);
  const std::vector<uint32_t> pixels = DrawDirectly(box);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const uint32_t got = pixels[static_cast<size_t>(y * size.width + x)],
                     wanted = Expected(box, x, y, pictureSize);
      if (got != wanted)
        return std::to_string(x) + "," + std::to_string(y) + ": got " + std::to_string(got) + " wanted " +
               std::to_string(wanted);
    }
  return std::string();
}

void FillAll(Box& box) {
  for (int i = 0; i < Box::ePartCount; ++i) SetPart(box, i, PictureSize(i));
}

TEST(ImageGroupBox, LaysTheNinePartsOutAroundTheCentre) {
  Box box;
  FillAll(box);
  box.SetSize(C2DSize(100, 60));
  // Rows follow the part index: four corners, then top, left, right, bottom and centre. The top
  // edge is 100 - 10 - 10 = 80 wide and the left one 60 - 10 - 10 = 40 high.
  const C2DRectangle expected[Box::ePartCount] = {{0, 0, 10, 10},   {90, 0, 10, 10},  {0, 50, 10, 10},
                                                  {90, 50, 10, 10}, {10, 0, 80, 10},  {0, 10, 10, 40},
                                                  {90, 10, 10, 40}, {10, 50, 80, 10}, {10, 10, 80, 40}};
  for (int i = 0; i < Box::ePartCount; ++i) EXPECT_EQ(expected[i], box.GetPartRectangle(i)) << "part " << i;
  EXPECT_EQ("", FirstMismatch(box));
  EXPECT_FALSE(box.IsTransparent());
}

// Edges thinner and thicker than the corners: the centre starts beside the
// left and top edges, the right and bottom edges hang from their corners.
C2DSize UnevenSize(int part) {
  switch (part) {
    case Box::eTopLeft:
      return C2DSize(12, 14);
    case Box::eTopRight:
      return C2DSize(9, 11);
    case Box::eBottomLeft:
      return C2DSize(13, 8);
    case Box::eBottomRight:
      return C2DSize(7, 10);
    case Box::eTop:
      return C2DSize(7, 6);
    case Box::eBottom:
      return C2DSize(5, 9);
    case Box::eLeft:
      return C2DSize(8, 6);
    case Box::eRight:
      return C2DSize(11, 4);
    default:
      return C2DSize(6, 6);
  }
}

TEST(ImageGroupBox, PlacesEachPartByTheSizesOfItsNeighbours) {
  Box box;
  for (int i = 0; i < Box::ePartCount; ++i) SetPart(box, i, UnevenSize(i));
  box.SetSize(C2DSize(100, 60));
  // Worked from UnevenSize: top width 100 - 12 - 9 = 79, left height 60 - 14 - 8 = 38, right edge
  // x = 100 - 11 = 89, bottom edge y = 60 - 9 = 51. The centre starts at (8, 6), inside the 12 x
  // 14 corner, and covers it there because it has the highest index.
  const C2DRectangle expected[Box::ePartCount] = {{0, 0, 12, 14},   {91, 0, 9, 11},  {0, 52, 13, 8},
                                                  {93, 50, 7, 10},  {12, 0, 79, 6},  {0, 14, 8, 38},
                                                  {89, 11, 11, 39}, {13, 51, 80, 9}, {8, 6, 81, 45}};
  for (int i = 0; i < Box::ePartCount; ++i) EXPECT_EQ(expected[i], box.GetPartRectangle(i)) << "part " << i;
  EXPECT_EQ("", FirstMismatch(box, UnevenSize));
}

TEST(ImageGroupBox, ABoxSmallerThanItsCornersOverlapsThemInIndexOrder) {
  Box box;
  FillAll(box);
  box.SetSize(C2DSize(15, 15));
  // 15 - 10 - 10 is negative; the length between the corners stops at 0 instead.
  for (int i : {Box::eTop, Box::eBottom}) EXPECT_EQ(0, box.GetPartRectangle(i).width) << i;
  for (int i : {Box::eLeft, Box::eRight}) EXPECT_EQ(0, box.GetPartRectangle(i).height) << i;
  EXPECT_EQ(C2DRectangle(10, 10, 0, 0), box.GetPartRectangle(Box::eCenter));
  EXPECT_EQ("", FirstMismatch(box));
  const std::vector<uint32_t> pixels = DrawDirectly(box);
  // (7, 7) lies in all four corners, (7, 2) in the upper two and (2, 7) in the left two; the
  // highest index shows. These literals hold the order without the help of Expected.
  EXPECT_EQ(PlainOf(Box::eBottomRight), pixels[static_cast<size_t>(7 * 15 + 7)]);
  EXPECT_EQ(PlainOf(Box::eTopRight), pixels[static_cast<size_t>(2 * 15 + 7)]);
  EXPECT_EQ(PlainOf(Box::eBottomLeft), pixels[static_cast<size_t>(7 * 15 + 2)]);
}

TEST(ImageGroupBox, ACentreAloneTilesTheWholeBoxAndIsOpaque) {
  Box box;
  SetPart(box, Box::eCenter, PictureSize(Box::eCenter));
  box.SetSize(C2DSize(50, 30));
  // Absent neighbours take no room, so the centre gets the full 50 x 30. Its 6-pixel tiles fit
  // eight times across and the ninth is cut to 2 pixels.
  EXPECT_EQ(C2DRectangle(0, 0, 50, 30), box.GetPartRectangle(Box::eCenter));
  EXPECT_EQ("", FirstMismatch(box));
  EXPECT_FALSE(box.IsTransparent());
}

TEST(ImageGroupBox, TransparentWhenAPartIsTransparentOrSomeButNotAllAreEmpty) {
  struct Case {
    const char* name;
    std::vector<int> parts;
    int alphaPart;
    bool transparent;
  };
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  const Case cases[] = {
      {"all nine opaque", all, -1, false},
      {"no top-left corner", {1, 2, 3, 4, 5, 6, 7, 8}, -1, true},
      {"no parts", {}, -1, true},
      {"centre only", {8}, -1, false},
      {"centre only, blended", {8}, 8, true},
      {"all nine, one edge blended", all, 5, true},
      {"corner and centre", {0, 8}, -1, true},
      {"a corner only", {3}, -1, true},
  };
  for (const Case& c : cases) {
    Box box;
    for (int part : c.parts) SetPart(box, part, PictureSize(part), part == c.alphaPart);
    box.SetSize(C2DSize(60, 40));
    EXPECT_EQ(c.transparent, box.IsTransparent()) << c.name;
  }
}

TEST(ImageGroupBox, APictureSetLaterMovesNothingUntilTheNextSetSize) {
  Box box;
  FillAll(box);
  box.SetSize(C2DSize(100, 60));
  SetPart(box, Box::eTopLeft, C2DSize(20, 20));
  EXPECT_EQ(C2DRectangle(10, 0, 80, 10), box.GetPartRectangle(Box::eTop));
  EXPECT_EQ(C2DRectangle(0, 0, 10, 10), box.GetPartRectangle(Box::eTopLeft));
  // Still clipped to its old rectangle: the top edge shows beside it.
  const std::vector<uint32_t> pixels = DrawDirectly(box);
  EXPECT_EQ(PlainOf(Box::eTop), pixels[static_cast<size_t>(5 * 100 + 15)]);
  // The size is unchanged, yet the call has to lay the parts out again; a shortcut for equal sizes
  // would keep the 10-pixel corner. Now the top edge starts at 20 and is 100 - 20 - 10 = 70 wide.
  box.SetSize(C2DSize(100, 60));
  EXPECT_EQ(C2DRectangle(20, 0, 70, 10), box.GetPartRectangle(Box::eTop));
  EXPECT_EQ(C2DRectangle(0, 20, 10, 30), box.GetPartRectangle(Box::eLeft));
  EXPECT_EQ(PlainOf(Box::eTopLeft), DrawDirectly(box)[static_cast<size_t>(5 * 100 + 15)]);
}

TEST(ImageGroupBox, HitTestsThePartsOnlyInsideTheirRectangles) {
  Box box;
  for (int i = 0; i < Box::eCenter; ++i) SetPart(box, i, PictureSize(i));  // no centre
  box.SetSize(C2DSize(100, 60));
  EXPECT_TRUE(box.HitTest(C2DPoint(3, 3)));     // corner
  // 50 pixels into the edge is 7 tiles and 1 pixel, past the picture's own width, so the test
  // point has to be wrapped into the tile.
  EXPECT_TRUE(box.HitTest(C2DPoint(60, 5)));    // top edge, in its eighth tile
  EXPECT_TRUE(box.HitTest(C2DPoint(95, 30)));   // right edge
  EXPECT_FALSE(box.HitTest(C2DPoint(50, 30)));  // the empty centre
}

TEST(ImageGroupBox, WidgetDrawsItsBoxAndIgnoresTheMouse) {
  CGUIImageGroupBox widget;
  EXPECT_FALSE(widget.IsMouseSensitive());
  FillAll(widget.GetBoxGraphics());
  widget.GetBoxGraphics().SetSize(C2DSize(100, 60));
  GUIWidgetsTest::CFramedWidget frame(widget, "group box");
  ASSERT_TRUE(frame.created);
  const std::vector<uint32_t> pixels = frame.Capture();
  ASSERT_EQ(static_cast<size_t>(100 * 60), pixels.size());
  for (const C2DPoint p : {C2DPoint(0, 0), C2DPoint(50, 5), C2DPoint(95, 55), C2DPoint(44, 33)})
    EXPECT_EQ(Expected(widget.GetBoxGraphics(), p.x, p.y), pixels[static_cast<size_t>(p.y * 100 + p.x)])
        << p.x << "," << p.y;
}

}  // namespace
