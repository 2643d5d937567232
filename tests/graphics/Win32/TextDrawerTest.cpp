/*
 * Checks how a text drawer measures, sizes and paints the string of a TValue source, using real
 * GDI fonts and surfaces. Tests declare the text source first and the drawer after it, because the
 * drawer listens to the source until its own destruction. A changed text, font or format runs from
 * setter to measurement to size and invalidate events, and the tests watch both ends of that path.
 * Sizes are compared with separate measurements. Painting is checked through the list of calls a
 * recording surface keeps, or by reading the pixels of a DIB canvas.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "Core/TValue.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/CTextDrawer.h"
#include "Win32/CRecordingSurface.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::Core::TValue;

namespace {

// Counts the size and invalidate events of a drawer.
struct CDrawerEvents {
  // Both listeners hold the address of this object, so they are appended here and taken off again
  // in the destructor. Declare it after the drawer it watches: it is then destroyed first, while
  // the events it must leave still exist.
  explicit CDrawerEvents(I2DGraphics& g)
      : graphics(g),
        sizeListener(this, &CDrawerEvents::OnSize),
        invalidateListener(this, &CDrawerEvents::OnInvalidate) {
    graphics.GetSizeChangedEvent().AppendListener(&sizeListener);
    graphics.GetInvalidateEvent().AppendListener(&invalidateListener);
  }
  ~CDrawerEvents() {
    graphics.GetSizeChangedEvent().RemoveListener(&sizeListener);
    graphics.GetInvalidateEvent().RemoveListener(&invalidateListener);
  }
  void OnSize() { ++sizes; }
  void OnInvalidate(const C2DRectangle&) { ++invalidations; }
  I2DGraphics& graphics;
  int sizes = 0, invalidations = 0;
  Vexa::Core::TCommand<CDrawerEvents> sizeListener;
  Vexa::Core::TArgCommand<CDrawerEvents, const C2DRectangle&> invalidateListener;
};

// GetSize needs a C2DSize of the caller to fill; this supplies one and returns the result by
// value, so that it can stand directly in an expectation.
C2DSize SizeOf(const I2DGraphics& g) {
  C2DSize s;
  return g.GetSize(s);
}

// The recording surface writes this format as 2/0/0, against 1/1/1 for the drawer's default of a
// single line centred both ways.
const CTextFormat kWordBreak(CTextFormat::eWordBreak, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);

TEST(TextDrawer, DefaultsAreACentredSingleLineBlackOnBlackSizedToItsText) {
  TValue<const char*> text("Vantrel");
  CTextDrawer drawer(text);
  EXPECT_EQ(CTextFormat::eSingleLine, drawer.GetTextFormat().flags);
  EXPECT_EQ(Vexa::Core::Align::eVCenter, drawer.GetTextFormat().verticalAlign);
  EXPECT_EQ(Vexa::Core::Align::eHCenter, drawer.GetTextFormat().horizontalAlign);
  EXPECT_EQ(CRGBColor(0, 0, 0), drawer.GetTextColor());
  EXPECT_EQ(CRGBColor(0, 0, 0), drawer.GetBackgroundColor());
  EXPECT_FALSE(drawer.IsTransparent());
  EXPECT_TRUE(drawer.GetAutoWidth() && drawer.GetAutoHeight());
  EXPECT_TRUE(AreFontDescriptionsEqual(GetDefaultFontDescription(), drawer.GetFont()));
  EXPECT_NE(&GetDefaultFont(), &drawer.GetFont()) << "a clone, not the default font itself";
  const C2DSize measured = ComputeTextRectangle("Vantrel", drawer.GetTextFormat(), 0, &GetDefaultFont());
  // Keeps the next comparison from passing on two empty sizes.
  EXPECT_GT(measured.width, 0);
  EXPECT_EQ(measured, SizeOf(drawer));
}

TEST(TextDrawer, DrawCallsTheSurfaceInItsFixedOrder) {
  TValue<const char*> text("Gain");
  CTextDrawer drawer(text);
  // The flags go off before the size is set. The later change of format measures again, and with a
  // flag still on it would replace 40 x 16 by the size of the text.
  drawer.SetAutoSize(false, false);
  drawer.SetSize(C2DSize(40, 16));
  drawer.SetTextColor(CRGBColor(250, 240, 230));
  drawer.SetBackgroundColor(CRGBColor(0, 0, 200));
  // Larger than the drawer, so the recorded {0,0,40,16} can come from the drawer's size and not
  // from the surface's.
  VexaTest::CDibCanvas canvas(32, 48, 20);
  {
    // The block gives each of the two drawings its own recorder, so the second list starts empty.
    VexaTest::CRecordingSurface recorder(*canvas.surface);
    drawer.Draw(recorder, nullptr);
    // SaveState and RestoreState enclose the changes of colour, font and transparency, so the
    // caller's surface settings survive the drawing. The background is filled before the text,
    // which it would otherwise cover.
    const std::vector<std::string> opaque = {"SaveState",
                                             "SetColor 250,240,230",
                                             "SetTransparentText false",
                                             "SetFont",
                                             "SetBackgroundColor 0,0,200",
                                             "FillRectangle {0,0,40,16}",
                                             "DrawTextInRectangle Gain {0,0,40,16} 1/1/1",
                                             "RestoreState"};
    EXPECT_EQ(opaque, recorder.calls);
  }
  drawer.SetTransparent(true);
  drawer.SetTextFormat(kWordBreak);
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  // A region of a few pixels: the text rectangle must still be the full {0,0,40,16}.
  CSimple2DRegion region(C2DRectangle(1, 1, 2, 2));
  drawer.Draw(recorder, &region);
  const std::vector<std::string> transparent = {"SaveState",
                                                "SetColor 250,240,230",
                                                "SetTransparentText true",
                                                "SetFont",
                                                "DrawTextInRectangle Gain {0,0,40,16} 2/0/0",
                                                "RestoreState"};
  EXPECT_EQ(transparent, recorder.calls) << "no fill, and the region does not matter";
}

TEST(TextDrawer, OpaqueDrawerFillsItsAreaAndTransparentOneOnlyDrawsText) {
  TValue<const char*> text("WWWW");
  for (bool transparent : {false, true}) {
    CTextDrawer drawer(text);
    drawer.SetTransparent(transparent);
    drawer.SetTextColor(CRGBColor(255, 255, 255));
    drawer.SetBackgroundColor(CRGBColor(0, 0, 200));
    const C2DSize size = SizeOf(drawer);
    ASSERT_GT(size.width, 4);
    // The four extra columns and rows stay outside the drawer's area, which lets the last loop
    // notice painting beyond it.
    VexaTest::CDibCanvas canvas(32, size.width + 4, size.height + 4);
    // Red is neither the text nor the background colour, so a red pixel is one the drawer did not
    // touch.
    canvas.Fill32(0x00FF0000u);
    drawer.Draw(*canvas.surface, nullptr);
    int background = 0, red = 0, text = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        // The mask drops the unused top byte. Blue is the lowest byte of a 32-bit DIB pixel, so
        // the background (0, 0, 200) reads as 0x0000C8.
        const uint32_t p = canvas.Pixel32(x, y) & 0xFFFFFFu;
        background += p == 0x0000C8u;
        red += p == 0xFF0000u;
        // Green tells text from the rest: white text has it in full, while the red fill and the
        // blue background have none. The threshold of half strength also counts the brighter
        // pixels of smoothed glyph edges.
        text += (p & 0xFF00u) > 0x8000u;
      }
    EXPECT_GT(text, 10) << (transparent ? "transparent" : "opaque");
    if (transparent) {
      EXPECT_EQ(0, background);
      // More than half of the red must remain, since the glyphs cover just a part of the area.
      EXPECT_GT(red, size.width * size.height / 2);
    } else {
      EXPECT_EQ(0, red) << "the whole area is painted";
      EXPECT_GT(background, size.width * size.height / 2);
    }
    EXPECT_EQ(transparent, drawer.IsTransparent());
    for (int y = 0; y < size.height + 4; ++y)
      EXPECT_EQ(0xFF0000u, canvas.Pixel32(size.width + 2, y) & 0xFFFFFFu) << "outside the area, row " << y;
  }
}

TEST(TextDrawer, FixedWidthKeepsItsWidthAndTakesTheWrappedHeight) {
  TValue<const char*> text("Hi");
  CTextDrawer drawer(text);
  drawer.SetTextFormat(kWordBreak);
  drawer.SetAutoSize(false, true);
  // Width 50 is meant to stay. Height 3 is a placeholder that the measurement after the new text
  // has to replace.
  drawer.SetSize(C2DSize(50, 3));
  const char* longer = "a much longer text that wraps over several lines";
  text.SetValue(longer);
  const C2DSize wrapped = ComputeTextRectangle(longer, kWordBreak, 50, &drawer.GetFont());
  const C2DSize oneLine = ComputeTextRectangle("Hi", kWordBreak, 50, &drawer.GetFont());
  EXPECT_EQ(50, SizeOf(drawer).width);
  EXPECT_EQ(wrapped.height, SizeOf(drawer).height);
  // Proves that the text really wrapped; with one line the height comparison above would say
  // little.
  EXPECT_GE(wrapped.height, 3 * oneLine.height) << "the text wraps at width 50";
  // MeasureText returns the extent of the text itself, while the drawer keeps its fixed width of
  // 50 whatever width the wrapped lines have.
  EXPECT_EQ(wrapped, drawer.MeasureText(50));
}

TEST(TextDrawer, FixedHeightKeepsItsHeightAndFollowsTheTextsWidth) {
  TValue<const char*> text("Hi");
  CTextDrawer drawer(text);
  drawer.SetAutoSize(true, false);
  // The mirror case: width 1 has to give way to the text's width, height 33 has to stay.
  drawer.SetSize(C2DSize(1, 33));
  text.SetValue("Much longer");
  const C2DSize measured = drawer.MeasureText(0);
  EXPECT_EQ(C2DSize(measured.width, 33), SizeOf(drawer));
}

TEST(TextDrawer, WithBothAutoFlagsOffANewTextOnlyRedraws) {
  TValue<const char*> text("Hi");
  CTextDrawer drawer(text);
  drawer.SetAutoSize(false, false);
  drawer.SetSize(C2DSize(7, 9));
  // Attached after the setup, so the events of SetAutoSize and SetSize are not counted.
  CDrawerEvents events(drawer);
  text.SetValue("A far longer text");
  EXPECT_EQ(C2DSize(7, 9), SizeOf(drawer));
  EXPECT_EQ(0, events.sizes);
  EXPECT_EQ(1, events.invalidations);
}

TEST(TextDrawer, SameTextFormatStillRedrawsAndMeasuresAgain) {
  TValue<const char*> text("Vantrel");
  CTextDrawer drawer(text);
  const C2DSize measured = SizeOf(drawer);
  drawer.SetSize(C2DSize(3, 3));  // the owner's size, until the next measurement
  CDrawerEvents events(drawer);
  // The format is equal to the present one, yet the setter does its full work: one redraw, and one
  // size event as 3 x 3 goes back to the measured size.
  drawer.SetTextFormat(drawer.GetTextFormat());
  EXPECT_EQ(1, events.invalidations);
  EXPECT_EQ(1, events.sizes);
  EXPECT_EQ(measured, SizeOf(drawer));
}

TEST(TextDrawer, ColourAndTransparencySettersRedrawOnlyOnChangeAndNeverMeasure) {
  TValue<const char*> text("Vantrel");
  CTextDrawer drawer(text);
  // A size that the text would not have. If one of the setters below measured, the automatic size
  // would replace it and the last check would fail.
  drawer.SetSize(C2DSize(3, 3));
  CDrawerEvents events(drawer);
  // These three values are the defaults, so nothing changes and no redraw is asked for.
  drawer.SetTextColor(CRGBColor(0, 0, 0));
  drawer.SetBackgroundColor(CRGBColor(0, 0, 0));
  drawer.SetTransparent(false);
  EXPECT_EQ(0, events.invalidations);
  // Three real changes, one redraw each.
  drawer.SetTextColor(CRGBColor(1, 0, 0));
  drawer.SetBackgroundColor(CRGBColor(0, 1, 0));
  drawer.SetTransparent(true);
  EXPECT_EQ(3, events.invalidations);
  EXPECT_EQ(C2DSize(3, 3), SizeOf(drawer)) << "only text, font and format measure";
}

TEST(TextDrawer, SetFontKeepsACloneAndMeasuresWithIt) {
  TValue<const char*> text("Vantrel");
  CTextDrawer drawer(text);
  const C2DSize small = SizeOf(drawer);
  CFontDescription big;
  big.SetFaceName("Tahoma");
  // A negative height asks GDI for a character height of 40 rather than a cell height.
  big.SetHeight(-40);
  {
    // The font dies at the end of this block. The checks below read the drawer's font after that,
    // so the drawer must hold a clone and not a reference.
    CFont font(big);
    drawer.SetFont(font);
  }
  EXPECT_EQ(-40, drawer.GetFont().GetHeight());
  EXPECT_GT(SizeOf(drawer).height, small.height);
  drawer.SetFont(drawer.GetFont());  // its own font: cloned before the old one goes
  EXPECT_EQ(-40, drawer.GetFont().GetHeight());
}

// The drawer keeps its last measurement; each change of text, font, format
// or width must measure again, and going back gives the earlier size.
TEST(TextDrawer, MeasuredSizeFollowsEveryChangeOfTextFontFormatAndWidth) {
  TValue<const char*> text("Hi");
  CTextDrawer drawer(text);
  CFontDescription d;
  d.SetFaceName("Tahoma");
  d.SetHeight(-36);
  const CFont big(d);
  const CTextFormat single(CTextFormat::eSingleLine, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  // Measures on a fresh surface that has no earlier result to reuse, which makes it independent of
  // what the drawer has kept. Nothing is drawn, so 2 x 2 pixels are enough.
  auto reference = [](const char* value, const CTextFormat& format, int width, const IFont& font) {
    VexaTest::CDibCanvas canvas(32, 2, 2);
    canvas.surface->SetFont(font);
    return canvas.surface->GetTextRectangle(value, format, width);
  };
  const char* longer = "a much longer text that wraps";
  struct Step {
    const char* text;
    bool bigFont;
    bool wrap;
    int width;
  };
  // Neighbouring steps mostly differ in one input: font, then text, then wrapping together with
  // width 260, then width 130, then font again. Step 6 returns to the inputs of step 0, and step 7
  // repeats step 6 so that an unchanged request is measured too.
  const Step steps[] = {{"Hi", false, false, 0},   {"Hi", true, false, 0},    {longer, true, false, 0},
                        {longer, true, true, 260}, {longer, true, true, 130}, {longer, false, true, 130},
                        {"Hi", false, false, 0},   {"Hi", false, false, 0}};
  std::vector<C2DSize> sizes;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.text) + (step.bigFont ? " big" : " default") +
                 (step.wrap ? " wrapped" : ""));
    text.SetValue(step.text);
    drawer.SetFont(step.bigFont ? static_cast<const IFont&>(big) : GetDefaultFont());
    drawer.SetTextFormat(step.wrap ? kWordBreak : single);
    const C2DSize measured = drawer.MeasureText(step.width);
    EXPECT_EQ(reference(step.text, step.wrap ? kWordBreak : single, step.width, drawer.GetFont()), measured);
    sizes.push_back(measured);
  }
  // The steps must really differ in size. Otherwise a stale measurement could match the reference
  // by chance.
  EXPECT_NE(sizes[0], sizes[1]) << "the font changed the size";
  EXPECT_NE(sizes[1], sizes[2]) << "the text changed the size";
  EXPECT_NE(sizes[3], sizes[4]) << "the width changed the wrapped size";
  EXPECT_NE(sizes[4], sizes[5]) << "the font changed the wrapped size";
  EXPECT_EQ(sizes[0], sizes[6]);
  // A text source that changes its buffer in place, without telling.
  char buffer[] = "Hi";
  // The value is a pointer to the buffer, so the writes below change the text while the pointer
  // stays the same and no change event fires. The length stays at two characters as well, so the
  // drawer can notice the change just by looking at the characters.
  TValue<const char*> quiet(buffer);
  CTextDrawer silent(quiet);
  const C2DSize before = silent.MeasureText(0);
  buffer[1] = 'W';
  buffer[0] = 'W';
  EXPECT_EQ(reference("WW", silent.GetTextFormat(), 0, silent.GetFont()), silent.MeasureText(0));
  EXPECT_NE(before, silent.MeasureText(0));
}

TEST(TextDrawer, AutoSizeOnMeasuresAgain) {
  TValue<const char*> text("Vantrel");
  CTextDrawer drawer(text);
  const C2DSize measured = SizeOf(drawer);
  drawer.SetAutoSize(false, false);
  drawer.SetSize(C2DSize(2, 2));
  // No text, font or format changes here; turning the flags on must itself replace 2 x 2 by the
  // measured size.
  drawer.SetAutoSizeOn();
  EXPECT_EQ(measured, SizeOf(drawer));
}

TEST(TextDrawer, NullTextMeasuresEmptyAndDrawsNoText) {
  TValue<const char*> text(nullptr);
  CTextDrawer drawer(text);
  EXPECT_EQ(C2DSize(), SizeOf(drawer));
  // Word break takes another format through measurement, and a null text must come out empty there
  // too.
  drawer.SetTextFormat(kWordBreak);
  EXPECT_EQ(C2DSize(), SizeOf(drawer));
  drawer.SetAutoSize(false, false);
  // Gives the drawer an area to paint, so that untouched pixels are not merely the result of an
  // empty size.
  drawer.SetSize(C2DSize(6, 6));
  VexaTest::CDibCanvas canvas(32, 8, 8);
  canvas.Fill32(0x00FF0000u);
  drawer.SetTransparent(true);
  drawer.Draw(*canvas.surface, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(0x00FF0000u, canvas.Pixel32(x, y)) << x << "," << y;
}

// The points lie inside, left of and far beyond the area of an empty text: the hit test does not
// depend on the drawer's size.
TEST(TextDrawer, HitsEveryPoint) {
  TValue<const char*> text("");
  CTextDrawer drawer(text);
  for (const C2DPoint& p : {C2DPoint(0, 0), C2DPoint(-5, 3), C2DPoint(5000, 5000)})
    EXPECT_TRUE(drawer.HitTest(p));
}

// An event provider that knows how many listeners it holds.
class CCountingEvent : public Vexa::Core::CEventProvider {
 public:
  // Counts calls, not distinct listeners: appending the same one twice would give 2. The call is
  // then passed on, so events still reach the listeners.
  void AppendListener(Vexa::Core::ICommand* l) override {
    ++count;
    CEventProvider::AppendListener(l);
  }
  void RemoveListener(Vexa::Core::ICommand* l) override {
    --count;
    CEventProvider::RemoveListener(l);
  }
  int count = 0;
};

TEST(TextDrawer, ListensToItsTextSourceForItsWholeLife) {
  TValue<const char*, CCountingEvent> text("Hi");
  // The second template argument chooses the event class that TValue uses. The cast gets back to
  // it to read the count, and throws if the event is of another class.
  auto& event = dynamic_cast<CCountingEvent&>(text.GetValueChangedEvent());
  {
    CTextDrawer drawer(text);
    EXPECT_EQ(1, event.count);
    // This listens to the drawer's events and not to the text's, so it leaves the count at 1.
    CDrawerEvents events(drawer);
    text.SetValue("Hello");
    EXPECT_EQ(1, events.invalidations);
  }
  EXPECT_EQ(0, event.count);
  text.SetValue("After");  // must not reach the destroyed drawer
}

}  // namespace
