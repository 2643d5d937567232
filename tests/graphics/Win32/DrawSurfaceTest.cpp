/*
 * Checks the general drawing surface: fills, saved state, image blending, regions, text measuring
 * and text drawing on 32-bit bitmaps. CPlainCanvas supplies a surface without alpha handling,
 * CDibCanvas the one made for a DIB, and ChangedBox, Coverage and RenderText turn drawn text into
 * something comparable. Much of the text testing works by comparison: a result from reused
 * contexts, layers or another drawing route must equal that of a fresh surface, a fresh thread or
 * plain GDI. Several tests also follow handles past their owner's end to show what Detach and
 * destruction release.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/IImage.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using VexaTest::CDibCanvas;

namespace {

// A plain CDrawSurface over a memory DC with a 32-bit DIB (no alpha path).
struct CPlainCanvas {
  CPlainCanvas(int w, int h) : bitmap(32, C2DSize(w, h)), width(w), height(h) {
    HDC memory = CreateCompatibleDC(nullptr);
    // The context's original bitmap is kept because it has to go back in before the DIB can be
    // deleted.
    previous = SelectObject(memory, bitmap.GetHandle());
    surface.reset(new CDrawSurface(memory));
  }
  ~CPlainCanvas() {
    // Order matters: Detach takes the context from the surface, which would otherwise delete it;
    // then the DIB is deselected and the context deleted. The members are destroyed after that,
    // when the bitmap is free.
    HDC hdc = surface->Detach();
    SelectObject(hdc, previous);
    DeleteDC(hdc);
  }
  uint32_t Pixel(int x, int y) {
    GdiFlush();
    // Rows are stored bottom-up, hence the flipped y. The top byte is masked off because plain GDI
    // drawing does not maintain alpha.
    return static_cast<const uint32_t*>(bitmap.GetBitsConst())[(height - 1 - y) * width + x] & 0xFFFFFFu;
  }
  CDIBBitmap bitmap;
  int width, height;
  HGDIOBJ previous;
  std::unique_ptr<CDrawSurface> surface;
};

TEST(DrawSurface, FillBeforeAnyBackgroundColourChangesNothing) {
  CPlainCanvas canvas(8, 8);
  // With no background colour set there is nothing to fill with, so the call must leave the pixels
  // at 0 rather than use some default brush.
  canvas.surface->FillRectangle(C2DRectangle(0, 0, 8, 8));
  EXPECT_EQ(0u, canvas.Pixel(3, 3));
  canvas.surface->SetBackgroundColor(CRGBColor(255, 0, 0));
  canvas.surface->FillRectangle(C2DRectangle(1, 1, 2, 2));
  EXPECT_EQ(0xFF0000u, canvas.Pixel(2, 2));
  EXPECT_EQ(0u, canvas.Pixel(3, 3));
}

TEST(DrawSurface, SavesAndRestoresNestWithPenAndClip) {
  CPlainCanvas canvas(40, 40);
  CDrawSurface& s = *canvas.surface;
  s.SetColor(CRGBColor(0, 0, 255));
  // The test compares the handle, not only the colour: the pen must stay alive through two colour
  // changes and be selected again by the restores.
  HGDIOBJ firstPen = GetCurrentObject(s.GetNativeHandle(), OBJ_PEN);
  s.IntersectClip(C2DRectangle(0, 0, 20, 20));
  s.SaveState();
  s.SetColor(CRGBColor(255, 0, 0));
  s.IntersectClip(C2DRectangle(0, 0, 10, 10));
  s.SaveState();
  s.SetColor(CRGBColor(0, 255, 0));
  s.IntersectClip(C2DRectangle(0, 0, 5, 5));
  EXPECT_EQ(2, s.GetSaveLevel());
  s.RestoreState();
  EXPECT_EQ(C2DRectangle(0, 0, 10, 10), s.GetClipRectangle());
  s.RestoreState();
  EXPECT_EQ(C2DRectangle(0, 0, 20, 20), s.GetClipRectangle());
  EXPECT_EQ(firstPen, GetCurrentObject(s.GetNativeHandle(), OBJ_PEN));
  EXPECT_EQ(CRGBColor(0, 0, 255), s.GetPenColor());
  EXPECT_EQ(0, s.GetSaveLevel());
  // A restore without a matching save must be ignored: the level stays at 0 and the outer clip
  // survives.
  s.RestoreState();
  EXPECT_EQ(0, s.GetSaveLevel());
  EXPECT_EQ(C2DRectangle(0, 0, 20, 20), s.GetClipRectangle());
}

// A 2 x 1 32-bit DIB image: one premultiplied half-red pixel, one transparent.
struct CImageOf : IImage {
  // Presents a bitmap of any size and depth as an IImage by forwarding each call. It holds only a
  // reference, so the bitmap must outlive it.
  explicit CImageOf(CBitmap& b) : bitmap(b) {}
  HBITMAP GetHandle() override { return bitmap.GetHandle(); }
  HBITMAP GetHandleConst() const override { return bitmap.GetHandle(); }
  C2DSize GetSize() const override { return bitmap.GetSize(); }
  int GetBitsPerPixel() const override { return bitmap.GetBitsPerPixel(); }
  CBitmap& bitmap;
};

bool Near(uint32_t pixel, int r, int g, int b) {
  // One step of difference per channel is allowed, because blending rounds.
  return std::abs(static_cast<int>(pixel >> 16 & 0xFF) - r) <= 1 &&
         std::abs(static_cast<int>(pixel >> 8 & 0xFF) - g) <= 1 &&
         std::abs(static_cast<int>(pixel & 0xFF) - b) <= 1;
}

TEST(DrawSurface, BlendUsesPerPixelAlphaOnlyFor32BitSources) {
  CDIBBitmap source32(32, C2DSize(2, 1));
  uint32_t* s = static_cast<uint32_t*>(source32.GetBits());
  s[0] = 0x80800000u;  // alpha 128, red 128 (premultiplied)
  s[1] = 0x00000000u;
  CImageOf image32(source32);
  CPlainCanvas canvas(4, 1);
  canvas.surface->SetBackgroundColor(CRGBColor(255, 255, 255));
  canvas.surface->FillRectangle(C2DRectangle(0, 0, 4, 1));
  canvas.surface->BlendImage(image32, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(2, 1), 255);
  // Over white the red pixel gives 128 + 255 * 127 / 255 = 255 in red and 0 + 127 in green and
  // blue. The second source pixel has alpha 0 and leaves white untouched.
  EXPECT_TRUE(Near(canvas.Pixel(0, 0), 255, 127, 127)) << std::hex << canvas.Pixel(0, 0);
  EXPECT_EQ(0xFFFFFFu, canvas.Pixel(1, 0));

  CDIBBitmap source24(24, C2DSize(1, 1));
  uint8_t* b = static_cast<uint8_t*>(source24.GetBits());
  b[0] = 0;
  b[1] = 0;
  b[2] = 255;  // red
  CImageOf image24(source24);
  canvas.surface->SetBackgroundColor(CRGBColor(0, 0, 255));
  canvas.surface->FillRectangle(C2DRectangle(0, 0, 4, 1));
  // A 24-bit source has no alpha of its own, so the opacity of 128 alone decides: red becomes 255
  // * 128 / 255 = 128 and the blue below keeps 127.
  canvas.surface->BlendWholeImage(image24, C2DPoint(2, 0), 128);
  EXPECT_TRUE(Near(canvas.Pixel(2, 0), 128, 0, 127)) << std::hex << canvas.Pixel(2, 0);
  EXPECT_EQ(0x0000FFu, canvas.Pixel(3, 0));
}

TEST(DrawSurface, StretchLeavesTheStretchModeAsItFoundIt) {
  CDIBBitmap source(24, C2DSize(2, 2));
  // A row of two 24-bit pixels takes 6 bytes and is padded to 8, so two rows are 16 bytes.
  memset(source.GetBits(), 0xFF, 16);
  CImageOf image(source);
  CPlainCanvas canvas(8, 8);
  HDC hdc = canvas.surface->GetNativeHandle();
  // This differs from a new context's default mode, so a surface that reset to the default instead
  // of restoring would be caught.
  SetStretchBltMode(hdc, COLORONCOLOR);
  canvas.surface->StretchWholeImage(image, C2DRectangle(0, 0, 8, 8));
  EXPECT_EQ(COLORONCOLOR, GetStretchBltMode(hdc));
  EXPECT_EQ(0xFFFFFFu, canvas.Pixel(7, 7));
  canvas.surface->DrawWholeImage(image, C2DPoint(0, 0));
  canvas.surface->DrawBitmap(source, C2DPoint(0, 0), C2DPoint(5, 5), C2DSize(1, 1));
}

TEST(DrawSurface, DetachedSurfaceLeavesTheContextUsable) {
  CDIBBitmap bitmap(32, C2DSize(4, 4));
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, bitmap.GetHandle());
  auto* surface = new CDrawSurface(memory);
  surface->SetColor(CRGBColor(1, 2, 3));
  surface->SetBackgroundColor(CRGBColor(4, 5, 6));
  HGDIOBJ pen = GetCurrentObject(memory, OBJ_PEN);
  EXPECT_EQ(memory, surface->Detach());
  EXPECT_EQ(0u, GetObjectType(pen)) << "the pen goes with the detach";
  // A pen cannot be deleted while it is selected, so Detach has to put the stock pen back first.
  EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(memory, OBJ_PEN));
  // The surface has no context any more; the call must return without drawing.
  surface->FillRectangle(C2DRectangle(0, 0, 4, 4));
  delete surface;
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(memory));
  // Drawing directly with GDI shows that the context outlived the surface that had wrapped it.
  EXPECT_TRUE(PatBlt(memory, 0, 0, 1, 1, WHITENESS));
  SelectObject(memory, previous);
  EXPECT_TRUE(DeleteDC(memory));

  HDC owned = CreateCompatibleDC(nullptr);
  delete new CDrawSurface(owned);
  EXPECT_EQ(0u, GetObjectType(owned)) << "a memory context is deleted with its surface";
}

TEST(DrawSurface, RegionsCloneIndependentlyAndMeasureIntersections) {
  CSimple2DRegion region(C2DRectangle(10, 10, 20, 20));
  EXPECT_EQ(C2DRectangle(10, 10, 20, 20), region.GetBoundingBox());
  std::unique_ptr<ISimple2DRegion> clone(region.Clone());
  clone->Offset(C2DPoint(5, 5));
  EXPECT_EQ(C2DRectangle(15, 15, 20, 20), clone->GetBoundingBox());
  EXPECT_EQ(C2DRectangle(10, 10, 20, 20), region.GetBoundingBox());
  // Without overlap the answer is the default rectangle, not one with negative extents.
  EXPECT_EQ(C2DRectangle(), region.GetIntersectionBox(C2DRectangle(100, 100, 5, 5)));
  // Columns 25 to 30 and rows 10 to 30 are shared, which gives 5 x 20. The box is in the region's
  // own coordinates, not relative to its corner.
  EXPECT_EQ(C2DRectangle(25, 10, 5, 20), region.GetIntersectionBox(C2DRectangle(25, 0, 50, 50)));
  EXPECT_EQ(C2DRectangle(10, 10, 20, 20), region.GetBoundingBox());
  region.Intersect(C2DRectangle(0, 0, 15, 100));
  EXPECT_EQ(C2DRectangle(10, 10, 5, 20), region.GetBoundingBox());
  region.Intersect(C2DRectangle(50, 50, 1, 1));
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_TRUE(IsRegionEmpty(region.GetHandle()));
  // A null handle counts as an empty region.
  EXPECT_TRUE(IsRegionEmpty(nullptr));
  EXPECT_FALSE(IsRegionEmpty(dynamic_cast<CSimple2DRegion*>(clone.get())->GetHandle()));
}

// A region made from a rectangle is kept without a GDI region until its
// handle is asked for: every answer must be what the GDI region gives.
TEST(DrawSurface, ARectangleRegionAnswersAsItsGdiRegionDoes) {
  // The second start has negative extents and covers x 10 to 30 and y 15 to 40 once its corners
  // are ordered; the third has no width and is empty; the last lies partly at negative
  // coordinates.
  const C2DRectangle starts[] = {C2DRectangle(10, 10, 20, 20), C2DRectangle(30, 40, -20, -25),
                                 C2DRectangle(5, 5, 0, 7), C2DRectangle(-8, -6, 12, 9)};
  // Among the boxes are one that misses, one with negative extents and one without width, so empty
  // results and corner ordering are met in each operation.
  const C2DRectangle boxes[] = {C2DRectangle(0, 0, 15, 100),  C2DRectangle(12, 14, 100, 3),
                                C2DRectangle(50, 50, 1, 1),   C2DRectangle(20, 30, -15, -28),
                                C2DRectangle(-5, -5, 40, 40), C2DRectangle(11, 0, 0, 50)};
  const C2DPoint shifts[] = {C2DPoint(3, -4), C2DPoint(-20, 7)};
  for (const C2DRectangle& start : starts)
    for (const C2DRectangle& box : boxes)
      for (const C2DPoint& shift : shifts) {
        SCOPED_TRACE(std::to_string(start.x) + "," + std::to_string(start.width) + " / " +
                     std::to_string(box.x) + "," + std::to_string(box.width) + " / " +
                     std::to_string(shift.x));
        CSimple2DRegion kept(start), gdi(start);
        // Asking for the handle turns this one into a real GDI region from the start, while its
        // twin stays a plain rectangle.
        ASSERT_NE(nullptr, gdi.GetHandle());
        ASSERT_TRUE(gdi.HasHandle());
        EXPECT_FALSE(kept.HasHandle());
        auto same = [&](const char* step) {
          SCOPED_TRACE(step);
          EXPECT_EQ(gdi.GetBoundingBox(), kept.GetBoundingBox());
          EXPECT_EQ(gdi.IsEmpty(), kept.IsEmpty());
          for (const C2DRectangle& other : boxes) {
            EXPECT_EQ(gdi.GetIntersectionBox(other), kept.GetIntersectionBox(other));
            std::unique_ptr<CSimple2DRegion> a(gdi.CreatePart(other)), b(kept.CreatePart(other));
            // CreatePart returns null when nothing is shared, and both forms must agree on that
            // before the boxes can be compared.
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (a) {
              EXPECT_EQ(a->GetBoundingBox(), b->GetBoundingBox());
            }
          }
          std::unique_ptr<ISimple2DRegion> a(gdi.Clone()), b(kept.Clone());
          EXPECT_EQ(a->GetBoundingBox(), b->GetBoundingBox());
        };
        same("made");
        kept.Intersect(box);
        gdi.Intersect(box);
        same("intersected");
        kept.Offset(shift);
        gdi.Offset(shift);
        same("moved");
        RECT a, b;
        // The test asks the kept region for its handle only at the end, since that creates the GDI
        // region and would end the comparison of the two forms. The region made this late must
        // include the intersection and the shift.
        const int kindKept = GetRgnBox(kept.GetHandle(), &a), kindGdi = GetRgnBox(gdi.GetHandle(), &b);
        EXPECT_EQ(kindGdi, kindKept);
        EXPECT_TRUE(EqualRect(&a, &b));
      }
}

// Once the handle is out, whatever is done through it is the region.
TEST(DrawSurface, ARegionChangedThroughItsHandleIsThatRegion) {
  CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
  EXPECT_FALSE(region.HasHandle());
  HRGN more = CreateRectRgn(20, 0, 30, 10);
  // The region is both source and target, so it changes behind the object's back. Its remembered
  // rectangle is now out of date, and the later answers must come from the handle.
  ASSERT_EQ(COMPLEXREGION, CombineRgn(region.GetHandle(), region.GetHandle(), more, RGN_OR));
  DeleteObject(more);
  EXPECT_EQ(C2DRectangle(0, 0, 30, 10), region.GetBoundingBox());
  EXPECT_EQ(nullptr, region.CreatePart(C2DRectangle(12, 0, 6, 10))) << "the gap between the two";
  // The part is moved so that the box corner becomes its origin. Columns 5 to 25 keep 5 to 10 and
  // 20 to 25, which become 0 to 5 and 15 to 20; that is why x = 10 is in the gap and x = 16 is
  // inside.
  std::unique_ptr<CSimple2DRegion> part(region.CreatePart(C2DRectangle(5, 2, 20, 4)));
  ASSERT_NE(nullptr, part);
  EXPECT_TRUE(part->HasHandle()) << "two rectangles need a GDI region";
  EXPECT_EQ(C2DRectangle(0, 0, 20, 4), part->GetBoundingBox());
  EXPECT_FALSE(PtInRegion(part->GetHandle(), 10, 1));
  EXPECT_TRUE(PtInRegion(part->GetHandle(), 16, 1));
  std::unique_ptr<CSimple2DRegion> single(region.CreatePart(C2DRectangle(22, 3, 20, 20)));
  ASSERT_NE(nullptr, single);
  EXPECT_FALSE(single->HasHandle()) << "one rectangle needs none";
  // Only the second rectangle is touched: columns 22 to 30 and rows 3 to 10 remain, 8 x 7 from the
  // new origin.
  EXPECT_EQ(C2DRectangle(0, 0, 8, 7), single->GetBoundingBox());
  // The handle now describes a single rectangle again, so the clone can go back to the form
  // without a GDI region.
  SetRectRgn(region.GetHandle(), 3, 3, 4, 4);
  std::unique_ptr<ISimple2DRegion> clone(region.Clone());
  EXPECT_EQ(C2DRectangle(3, 3, 1, 1), clone->GetBoundingBox());
  EXPECT_FALSE(dynamic_cast<CSimple2DRegion&>(*clone).HasHandle());
}

TEST(DrawSurface, TextRectangleWrapsOnlyWithoutTheSingleLineBit) {
  CPlainCanvas canvas(8, 8);
  CDrawSurface& s = *canvas.surface;
  const char* text = "several words that wrap";
  const C2DSize line = s.GetTextSize(text);
  ASSERT_GT(line.width, 0);
  const CTextFormat single(CTextFormat::eSingleLine, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  // The width of 10 is far too small for the text but must not matter on a single line.
  EXPECT_EQ(line, s.GetTextRectangle(text, single, 10));
  const CTextFormat wrapped(CTextFormat::eWordBreak, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  const C2DSize box = s.GetTextRectangle(text, wrapped, line.width / 3);
  // In a third of the line's width the words need at least three lines.
  EXPECT_GE(box.height, 3 * line.height);
  EXPECT_EQ(line, ComputeTextRectangle(text, single, 10, nullptr));
  EXPECT_EQ(box, ComputeTextRectangle(text, wrapped, line.width / 3, nullptr));
  EXPECT_EQ(C2DSize(), s.GetTextSize(nullptr));
}

// Measured as on a 2 x 2 32-bit DIB surface of its own, in any order and on
// any thread, whatever font the shared measuring context kept from before.
TEST(DrawSurface, ComputedTextRectanglesMatchAFreshSurfaceWhateverWasMeasuredBefore) {
  CFontDescription d;
  d.SetFaceName("Tahoma");
  d.SetHeight(-30);
  CFont big(d);
  d.SetAngle(90.0f);
  CFont turned(d);
  const CTextFormat single(CTextFormat::eSingleLine, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  const CTextFormat wrapped(CTextFormat::eWordBreak, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  struct Case {
    const char* text;
    const CTextFormat* format;
    int width;
    const IFont* font;
  };
  // Neighbouring cases mostly switch between a font and none, so a font left over from the
  // previous measurement would give a wrong size. The null text must be handled as well.
  const Case cases[] = {{"several words that wrap", &single, 0, &big},
                        {"several words that wrap", &single, 0, nullptr},
                        {"several words that wrap", &wrapped, 60, &big},
                        {"several words that wrap", &wrapped, 60, nullptr},
                        {"Rotate me", &single, 0, &turned},
                        {"Rotate me", &wrapped, 0, nullptr},
                        {nullptr, &wrapped, 10, &big}};
  auto expected = [](const Case& c) {
    CDibCanvas canvas(32, 2, 2);
    // The state is saved and restored so that the case's font is no longer selected when the
    // canvas goes.
    canvas.surface->SaveState();
    if (c.font) canvas.surface->SetFont(*c.font);
    const C2DSize size = canvas.surface->GetTextRectangle(c.text, *c.format, c.width);
    canvas.surface->RestoreState();
    return size;
  };
  // In the second round the first case follows the last one, so it too is measured with a used
  // context.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + (c.font ? " in a font" : " no font"));
      EXPECT_EQ(expected(c), ComputeTextRectangle(c.text, *c.format, c.width, c.font));
    }
  C2DSize onOtherThread;
  // The new thread starts without anything measured before. It is joined at once, so the captured
  // locals stay valid and the result can be read.
  std::thread([&] { onOtherThread = ComputeTextRectangle(cases[0].text, single, 0, &big); }).join();
  EXPECT_EQ(expected(cases[0]), onOtherThread);
}

// The box of pixels that differ from 0 in a 32-bit canvas, or an empty one.
C2DRectangle ChangedBox(CDibCanvas& c) {
  int left = c.width, top = c.height, right = -1, bottom = -1;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.Pixel32(x, y) & 0xFFFFFFu) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Both limits are inclusive, hence the + 1; right is still -1 if no pixel was found.
  return right < 0 ? C2DRectangle() : C2DRectangle(left, top, right - left + 1, bottom - top + 1);
}

// Measuring keeps the last font selected and 32-bit text keeps it in its
// layers while the surface lives: a font deleted afterwards is really gone
// (selected nowhere), and the next font, which may get the same handle,
// measures and draws in its own size.
TEST(DrawSurface, FontsMeasuredAndDrawnWithGoWithTheirOwnersAndTheNextFontMeasuresInItsOwnSize) {
  const char* text = "Vantrel";
  const CTextFormat single(CTextFormat::eSingleLine, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  std::vector<C2DSize> sizes;
  // The order is large, small, middle, so a size kept from the previous font would be too big once
  // and too small once.
  for (int height : {-30, -12, -20}) {
    SCOPED_TRACE(height);
    CFontDescription d;
    d.SetFaceName("Tahoma");
    d.SetHeight(height);
    HFONT handle = nullptr;
    {
      CFont font(d);
      // The raw handle is kept beyond the font's scope only to ask GDI whether the object still
      // exists.
      handle = font.GetHandle();
      ASSERT_NE(nullptr, handle);
      CDibCanvas fresh(32, 2, 2);
      fresh.surface->SetFont(font);
      const C2DSize expected = fresh.surface->GetTextSize(text);
      EXPECT_EQ(expected, ComputeTextRectangle(text, single, 0, &font));
      sizes.push_back(expected);
      CDibCanvas target(32, 200, 60);
      target.surface->SetFont(font);
      target.surface->SetColor(CRGBColor(255, 255, 255));
      target.surface->SetTransparentText(true);
      target.surface->DrawTextInRectangle(text, C2DRectangle(0, 0, 200, 60), single);
      const C2DRectangle ink = ChangedBox(target);
      // The bounds are loose on purpose of measurement: ink is narrower than the advance widths,
      // but it must clearly be drawn in this font's size.
      EXPECT_GT(ink.width, expected.width / 2);
      EXPECT_LE(ink.height, expected.height);
    }
    // GetObjectType gives 0 for a handle that no longer names an object. A font still selected in
    // the measuring context or a text layer would not be gone.
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(handle))) << "the font is deleted, not kept selected";
  }
  EXPECT_GT(sizes[0].height, sizes[2].height);
  EXPECT_GT(sizes[2].height, sizes[1].height);

  // A drawer may drop its font while the surface it drew on still lives.
  CDibCanvas target(32, 200, 60);
  CFontDescription d;
  d.SetFaceName("Tahoma");
  d.SetHeight(-16);
  HFONT handle = nullptr;
  {
    CFont font(d);
    handle = font.GetHandle();
    target.surface->SaveState();
    target.surface->SetFont(font);
    target.surface->DrawTextInRectangle(text, C2DRectangle(0, 0, 200, 60), single);
    // The restore takes the font off the surface before its owner dies, but the surface's text
    // layers may still hold it; they have to let go as well.
    target.surface->RestoreState();
  }
  EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(handle))) << "deleted while the surface lives";
}

TEST(DrawSurface, FontAt90DegreesSwapsTheSizeAndStartsBelowTheCorner) {
  CFontDescription d;
  d.SetFaceName("Tahoma");
  d.SetHeight(-14);
  CFont upright(d);
  d.SetAngle(90.0f);
  CFont rotated(d);
  CDibCanvas canvas(24, 200, 200);
  IDrawSurface& s = *canvas.surface;
  s.SetFont(upright);
  const char* text = "Rotate me";
  const C2DSize flat = s.GetTextSize(text);
  s.SetFont(rotated);
  const C2DSize turned = s.GetTextSize(text);
  // At 90 degrees width and height trade places; one pixel is allowed for rounding.
  EXPECT_LE(std::abs(turned.width - flat.height), 1);
  EXPECT_LE(std::abs(turned.height - flat.width), 1);

  CDibCanvas target(32, 200, 200);
  target.surface->SetFont(rotated);
  target.surface->SetColor(CRGBColor(255, 255, 255));
  target.surface->SetTransparentText(true);
  target.surface->DrawTextInRectangle(text, C2DRectangle(20, 20, 100, 150), CTextFormat());
  const C2DRectangle ink = ChangedBox(target);
  ASSERT_GT(ink.width, 0);
  EXPECT_GE(ink.y, 20 - 1);
  // The text runs upwards, so its start is placed one text width below the top of the box: the ink
  // ends near y = 20 + flat.width and rises to about 20.
  EXPECT_LE(std::abs(ink.y + ink.height - (20 + flat.width)), 3)
      << "ends at the start point, a text width down";
  EXPECT_GE(ink.x, 20 - 1);
}

// Draws the same text white on black onto a 24-bit DIB: GDI's coverage.
std::vector<unsigned> Coverage(int w, int h, const char* text, const C2DRectangle& box) {
  // The extra 200 columns give a margin of 100 on each side of the target.
  CDIBBitmap mask(24, C2DSize(w + 200, h));
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, mask.GetHandle());
  SetTextColor(memory, RGB(255, 255, 255));
  SetBkMode(memory, TRANSPARENT);
  // Shifted right by 100 so a box left of the target keeps all its glyphs.
  CDrawSurface::TextInRectanglePlain(memory, text, C2DRectangle(box.x + 100, box.y, box.width, box.height),
                                     CTextFormat(), 0.0f);
  GdiFlush();
  std::vector<unsigned> k(static_cast<size_t>(w) * h);
  // Rows of a 24-bit DIB are padded to a multiple of 4 bytes; for w = 80 that is 280 * 3 = 840,
  // which needs no padding.
  const int row = ((w + 200) * 3 + 3) & ~3;
  const uint8_t* p = static_cast<const uint8_t*>(mask.GetBitsConst());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* m = p + (h - 1 - y) * row + (x + 100) * 3;
      // Green counts twice, and full white gives (255 + 510 + 255) >> 2 = 255. One number is
      // needed because smoothed text can cover the three channels differently.
      k[y * w + x] = (m[2] + 2u * m[1] + m[0]) >> 2;
    }
  // The mask has to be deselected before its destructor can delete it.
  SelectObject(memory, previous);
  DeleteDC(memory);
  return k;
}

TEST(DrawSurface, TextOnTransparentBitmapGetsCoverageOrChannelAlpha) {
  // Alpha-0 backgrounds: black, and white whose bright channels beat the
  // coverage at the glyph edges.
  const struct {
    C2DRectangle box;
    uint32_t background;
    CRGBColor color;
  } cases[] = {{C2DRectangle(4, 4, 120, 30), 0, CRGBColor(40, 90, 200)},
               {C2DRectangle(-9, 4, 120, 30), 0, CRGBColor(40, 90, 200)},
               {C2DRectangle(4, 4, 120, 30), 0x00FFFFFFu, CRGBColor(0, 0, 60)}};
  for (const auto& c : cases) {
    const C2DRectangle& box = c.box;
    CDibCanvas canvas(32, 80, 40);
    canvas.Fill32(c.background);
    canvas.surface->SetColor(c.color);
    canvas.surface->SetTransparentText(true);
    canvas.surface->DrawTextInRectangle("Wg Alpha", box, CTextFormat());
    const std::vector<unsigned> k = Coverage(80, 40, "Wg Alpha", box);
    int changed = 0, mismatches = 0, raisedByChannels = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) {
        const uint32_t p = canvas.Pixel32(x, y);
        const unsigned a = p >> 24;
        if (!k[y * 80 + x]) {
          mismatches += p != c.background;  // untouched pixels keep alpha 0
          continue;
        }
        ++changed;
        const unsigned channels = std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF});
        // Alpha is the larger of coverage and the brightest channel, so no channel exceeds alpha
        // and the pixel stays valid as premultiplied colour. Dark text over white with coverage
        // 100 leaves about 155 in red, so alpha must be that value, not 100.
        mismatches += a != std::max(k[y * 80 + x], channels);
        raisedByChannels += channels > k[y * 80 + x];
      }
    EXPECT_GT(changed, 20) << box.x;
    EXPECT_EQ(0, mismatches) << box.x;
    // Only the white background can make a channel beat the coverage for certain, so the test
    // demands there that this case really occurred.
    if (c.background) {
      EXPECT_GT(raisedByChannels, 0);
    }
  }
}

TEST(DrawSurface, OpaqueTextOnBitmapPaintsItsCellsInTheBackgroundColour) {
  CDibCanvas canvas(32, 80, 30);
  // Red with alpha 0 makes both faults visible: a cell left unpainted stays red, and one painted
  // without alpha stays transparent.
  canvas.Fill32(0x00FF0000u);
  canvas.surface->SetBackgroundColor(CRGBColor(0, 0, 200));
  canvas.surface->SetColor(CRGBColor(255, 255, 255));
  canvas.surface->SetTransparentText(false);
  const CTextFormat format(CTextFormat::eSingleLine, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  canvas.surface->DrawTextInRectangle("Wg", C2DRectangle(4, 4, 70, 20), format);
  // With top and left alignment the cells start at the box corner, so this size gives the area to
  // scan.
  const C2DSize cell = canvas.surface->GetTextSize("Wg");
  int background = 0, text = 0, other = 0;
  for (int y = 4; y < 4 + cell.height; ++y)
    for (int x = 4; x < 4 + cell.width; ++x) {
      const uint32_t p = canvas.Pixel32(x, y);
      if (p == 0xFF0000C8u)
        ++background;
      else if ((p & 0xFFFFFFu) == 0xFFFFFFu)
        ++text;
      else
        other += (p >> 24) != 0xFF;  // anti-aliased edges stay opaque too
    }
  EXPECT_GT(background, cell.width * cell.height / 3) << "the cells took the layer's white";
  EXPECT_GT(text, 5);
  EXPECT_EQ(0, other);
  EXPECT_EQ(0x00FF0000u, canvas.Pixel32(2, 2)) << "outside the cells";
}

// The layers text is drawn through are kept per thread: a text drawn after
// others (larger, clipped, opaque) must come out as on a thread that drew
// nothing before.
TEST(DrawSurface, TextAfterOtherTextsMatchesTextOnAFreshThread) {
  struct Case {
    C2DRectangle box;
    C2DRectangle clip;  // empty: none
    bool transparent;
    uint32_t background;
  };
  // The cases vary box size, clip, mode and background so that a layer reused from one could show
  // in the next: a smaller text after a larger one, a transparent text after an opaque one.
  const Case cases[] = {{C2DRectangle(0, 0, 150, 60), C2DRectangle(), false, 0x00FF0000u},
                        {C2DRectangle(3, 5, 60, 20), C2DRectangle(10, 0, 20, 40), true, 0},
                        {C2DRectangle(4, 4, 70, 20), C2DRectangle(), true, 0x00FFFFFFu},
                        {C2DRectangle(-9, 2, 120, 30), C2DRectangle(), false, 0x80204060u},
                        {C2DRectangle(20, 10, 30, 12), C2DRectangle(0, 0, 35, 40), true, 0}};
  auto render = [](const Case& c) {
    CDibCanvas canvas(32, 160, 64);
    canvas.Fill32(c.background);
    IDrawSurface& s = *canvas.surface;
    if (c.clip.width > 0) s.IntersectClip(c.clip);
    s.SetColor(CRGBColor(250, 200, 40));
    s.SetBackgroundColor(CRGBColor(0, 0, 200));
    s.SetTransparentText(c.transparent);
    s.DrawTextInRectangle("Wg Alpha text", c.box, CTextFormat());
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 160; ++x) pixels.push_back(canvas.Pixel32(x, y));
    return pixels;
  };
  std::vector<std::vector<uint32_t>> fresh;
  // Each case gets a new thread, so its layers start unused. Joining before the next one starts
  // keeps the pushes in case order and free of races.
  for (const Case& c : cases) std::thread([&] { fresh.push_back(render(c)); }).join();
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < std::size(cases); ++i) {
      // The second round runs backwards, so most cases follow a different predecessor than in the
      // first.
      const size_t index = round == 0 ? i : std::size(cases) - 1 - i;
      SCOPED_TRACE("round " + std::to_string(round) + " case " + std::to_string(index));
      const std::vector<uint32_t> pixels = render(cases[index]);
      int changed = 0, differing = 0;
      for (size_t p = 0; p < pixels.size(); ++p) {
        changed += pixels[p] != cases[index].background;
        differing += pixels[p] != fresh[index][p];
      }
      // Without this check two equally blank results would pass as a match.
      EXPECT_GT(changed, 20);
      EXPECT_EQ(0, differing);
    }
}

TEST(DrawSurface, TextOnBitmapHonoursAClipAwayFromTheBoxCorner) {
  CDibCanvas canvas(32, 120, 40);
  IDrawSurface& s = *canvas.surface;
  s.OffsetOrigin(C2DPoint(5, 3));
  // The clip is given after the origin moved by (5, 3), so in device pixels it spans x 5 to 45.
  // The box starts at 10 + 5 = 15, and the text is wider than what is left of the clip.
  s.IntersectClip(C2DRectangle(0, 0, 40, 30));
  s.SetColor(CRGBColor(255, 255, 255));
  s.SetTransparentText(true);
  s.DrawTextInRectangle("WWWWWWWWWWWW", C2DRectangle(10, 2, 110, 30), CTextFormat());
  const C2DRectangle ink = ChangedBox(canvas);
  ASSERT_GT(ink.width, 0);
  EXPECT_GE(ink.x, 15);
  EXPECT_LE(ink.x + ink.width, 45) << "the clip ends at device x 45";
  // The ink must also come close to the clip's edge, otherwise text cut too early would pass.
  EXPECT_GE(ink.x + ink.width, 40);
}

}  // namespace

namespace {

std::vector<uint32_t> RenderText(bool keepsAlpha, uint32_t background, bool transparent, C2DRectangle clip) {
  CDibCanvas canvas(32, 160, 64);
  canvas.Fill32(background);
  DropTextAlpha(nullptr);  // a null surface is left alone
  // The choice is made before any drawing, so the whole text of this canvas takes one route.
  if (!keepsAlpha) DropTextAlpha(canvas.surface.get());
  IDrawSurface& s = *canvas.surface;
  if (clip.width > 0) s.IntersectClip(clip);
  s.SetColor(CRGBColor(250, 200, 40));
  s.SetBackgroundColor(CRGBColor(0, 0, 200));
  s.SetTransparentText(transparent);
  s.DrawTextInRectangle("Wg Alpha text", C2DRectangle(-3, 5, 150, 30), CTextFormat());
  // Text placed at a point is drawn besides text in a box, so both calls are covered by the
  // comparison.
  s.DrawText("Qy", C2DPoint(100, 40));
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 160; ++x) pixels.push_back(canvas.Pixel32(x, y));
  return pixels;
}

}  // namespace

// A buffer whose alpha nobody reads draws text straight through GDI: the
// colours must be those the alpha-keeping road gives, on any background.
TEST(DrawSurface, TextWithoutAlphaHasTheColoursOfTextWithAlpha) {
  // The backgrounds cover full, zero and half alpha, and both text modes are met with and without
  // a clip.
  const struct {
    uint32_t background;
    bool transparent;
    C2DRectangle clip;
  } cases[] = {{0xFF204060u, true, C2DRectangle()},
               {0x00000000u, true, C2DRectangle()},
               {0x00FFFFFFu, true, C2DRectangle(10, 0, 60, 64)},
               {0xFF204060u, false, C2DRectangle()},
               {0x80102030u, false, C2DRectangle(0, 8, 160, 12)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.background) + (c.transparent ? " transparent" : " opaque"));
    const std::vector<uint32_t> kept = RenderText(true, c.background, c.transparent, c.clip);
    const std::vector<uint32_t> plain = RenderText(false, c.background, c.transparent, c.clip);
    int changed = 0, differing = 0;
    for (size_t p = 0; p < kept.size(); ++p) {
      changed += (kept[p] & 0xFFFFFFu) != (c.background & 0xFFFFFFu);
      // Only the colour bits are compared, since the route without alpha makes no promise about
      // the top byte.
      differing += (kept[p] & 0xFFFFFFu) != (plain[p] & 0xFFFFFFu);
    }
    EXPECT_GT(changed, 40);
    EXPECT_EQ(0, differing);
  }
}

// A widget printed into a buffer (WM_PRINT) makes its own surface over the
// buffer's context: it follows the buffer's choice while the buffer's surface
// lives, and only then.
TEST(DrawSurface, ASurfaceOverAContextDrawnWithoutAlphaStartsWithoutAlpha) {
  CDibCanvas canvas(32, 16, 16);
  HDC hdc = canvas.surface->GetNativeHandle();
  CDrawSurface& buffer = dynamic_cast<CDrawSurface&>(*canvas.surface);
  auto printed = [&] {
    std::unique_ptr<IAdaptedDrawSurface> inner(CreateSurfaceForDC(hdc));
    const bool keeps = dynamic_cast<CDrawSurface&>(*inner).KeepsAlpha();
    // The inner surface shares the canvas's context and would delete it on destruction, so it has
    // to be detached first.
    inner->Detach();
    return keeps;
  };
  EXPECT_TRUE(printed());
  buffer.SetKeepsAlpha(false);
  EXPECT_FALSE(printed());
  EXPECT_FALSE(printed()) << "an inner surface going does not end the buffer's choice";
  buffer.SetKeepsAlpha(true);
  EXPECT_TRUE(printed());
  buffer.SetKeepsAlpha(false);
  // The buffer's choice is off at this point, yet a surface made on another thread over the same
  // context must start with alpha.
  std::thread([&] {
    std::unique_ptr<IAdaptedDrawSurface> inner(CreateSurfaceForDC(hdc));
    EXPECT_TRUE(dynamic_cast<CDrawSurface&>(*inner).KeepsAlpha())
        << "another thread's surfaces are not followed";
    inner->Detach();
  }).join();
  // The surface goes while its choice is still off, which is what makes the last check meaningful.
  // From here on the buffer reference is dangling and must not be used.
  canvas.surface.reset();
  // GDI may hand out the value of a deleted context again, so a leftover entry for the old handle
  // could wrongly apply to this one.
  HDC other = CreateCompatibleDC(nullptr);
  CBitmap bitmap(CreateCompatibleBitmap(other, 4, 4));
  HGDIOBJ previous = SelectObject(other, bitmap.GetHandle());
  std::unique_ptr<IAdaptedDrawSurface> after(CreateSurfaceForDC(other));
  EXPECT_TRUE(dynamic_cast<CDrawSurface&>(*after).KeepsAlpha()) << "a gone surface lists nothing";
  // Detaching keeps the context alive for the two clean-up calls that follow.
  after->Detach();
  SelectObject(other, previous);
  DeleteDC(other);
}
