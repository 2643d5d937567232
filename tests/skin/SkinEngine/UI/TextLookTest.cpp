// The look and size rules of the drawn texts and the edit boxes, on the
// handler alone (text measured on a memory device context).
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Containers/CNamedAttributes.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/CTextDrawer.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CGUISkinData.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::Core::C2DSize;
using Vexa::Graphics::CTextFormat;
using Vexa::SkinEngine::CSkinUIElementsHandler;

struct CHandlerHarness {
  // The order of the members matters: parser and skin take the log's address, and handler takes
  // references to skin and parser. Members are built in this order and destroyed in reverse, so
  // the handler never outlives what it refers to.
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CGUISkinData skin{nullptr, nullptr, &log};
  CSkinUIElementsHandler handler{skin, parser, &log, nullptr, nullptr};
};

CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> values) {
  CNamedAttributes attributes;
  for (const auto& value : values) attributes.SetValue(value.first, value.second);
  return attributes;
}

// The text, looked and sized as a TEXT element with these attributes is.
struct SLaidOut {
  CTextFormat format;
  C2DSize size;
  C2DSize expected;  // ComputeTextRectangle in the current font
};

// The root element supplies Tahoma 16 and the text's element is opened inside it, so a case that
// names no font is laid out in the root's font. Each call builds a fresh harness, so nothing
// carries over between cases.
SLaidOut LayOut(const char* text, const CNamedAttributes& attributes) {
  CHandlerHarness h;
  CNamedAttributes root = Attributes({{"font_face", "Tahoma"}, {"font_size", "16"}});
  h.handler.BeginElement(root);
  h.handler.BeginElement(attributes);
  Vexa::GUI::LightWidgets::CTextLightWidget widget(true);
  widget.GetText().SetValue(text);
  Vexa::Graphics::CTextDrawer& drawer = widget.GetTextDrawer();
  EXPECT_TRUE(h.handler.ApplyTextLook(drawer, attributes));
  SLaidOut out;
  // The look is applied before the size is read, because measuring depends on the drawer's font
  // and format. The format is copied after both calls, so the expected size is computed with the
  // flags they left behind.
  out.size = h.handler.ReadTextSize(drawer, attributes);
  out.format = drawer.GetTextFormat();
  // The comparison font is built anew from the handler's description, not taken from the drawer,
  // so a drawer with the wrong font shows up as a difference in size.
  const Vexa::Graphics::CFont font(h.handler.GetCurrentFont());
  const char* width = attributes.GetValue("width");
  // A missing width is passed as 0; "50" becomes 50.
  out.expected = Vexa::Graphics::ComputeTextRectangle(text, out.format, width ? std::atoi(width) : 0, &font);
  return out;
}

TEST(TextLook, ATextWithoutSizeIsOneCentredLineOfExactlyTheMeasuredSize) {
  const SLaidOut level = LayOut("Level", Attributes({}));
  // The whole flags value is compared, so any additional flag would fail here.
  EXPECT_EQ(CTextFormat::eSingleLine, level.format.flags);
  EXPECT_EQ(Vexa::Core::Align::eHCenter, level.format.horizontalAlign);
  EXPECT_EQ(Vexa::Core::Align::eVCenter, level.format.verticalAlign);
  EXPECT_EQ(level.expected.width, level.size.width);
  EXPECT_EQ(level.expected.height, level.size.height);
  // Two empty measurements would be equal as well; these lower bounds rule out that the
  // comparisons above passed with nothing measured.
  EXPECT_GT(level.size.width, 20);
  EXPECT_GT(level.size.height, 10);
}

TEST(TextLook, AWrappedTextTakesTheGivenWidthAndTheHeightOfItsLines) {
  const char* text = "Gain of the left channel";
  const SLaidOut wrapped =
      LayOut(text, Attributes({{"width", "50"}, {"multiline", "true"}, {"word_break", "true"}}));
  const SLaidOut single = LayOut(text, Attributes({}));
  // "multiline" takes the single-line flag away and "word_break" adds this one, so it is the only
  // flag left.
  EXPECT_EQ(CTextFormat::eWordBreak, wrapped.format.flags);
  EXPECT_EQ(50, wrapped.size.width);
  // The width is the given 50, even if no line fills it, but the height still comes from
  // measuring.
  EXPECT_EQ(wrapped.expected.height, wrapped.size.height);
  EXPECT_GE(wrapped.size.height, 3 * single.size.height) << "wrapped over several lines";
}

TEST(TextLook, WithoutAWidthWordBreakIsDroppedAndTheTextStaysOnOneLine) {
  const char* text = "Gain of the left channel";
  const SLaidOut loose = LayOut(text, Attributes({{"multiline", "true"}, {"word_break", "true"}}));
  const SLaidOut single = LayOut(text, Attributes({}));
  // Only the word break bit is tested, as the other flags may differ from those of the plain text;
  // the equal sizes below show that both lay out alike.
  EXPECT_EQ(0, loose.format.flags & CTextFormat::eWordBreak);
  EXPECT_EQ(single.size.height, loose.size.height);
  EXPECT_EQ(single.size.width, loose.size.width);
}

TEST(TextLook, AlignmentKeywordsAreExactAndAGivenHeightIsKept) {
  const struct {
    const char* h;
    const char* v;
    Vexa::Core::Align::EHAlign hAlign;
    Vexa::Core::Align::EVAlign vAlign;
  } cases[] = {
      {"left", "top", Vexa::Core::Align::eLeft, Vexa::Core::Align::eTop},
      {"right", "bottom", Vexa::Core::Align::eRight, Vexa::Core::Align::eBottom},
      {"Left", "Top", Vexa::Core::Align::eHCenter, Vexa::Core::Align::eVCenter},
      {"center", "middle", Vexa::Core::Align::eHCenter, Vexa::Core::Align::eVCenter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.h) + "/" + c.v);
    const SLaidOut out =
        LayOut("Level", Attributes({{"text_h_align", c.h}, {"text_v_align", c.v}, {"height", "40"}}));
    EXPECT_EQ(c.hAlign, out.format.horizontalAlign);
    EXPECT_EQ(c.vAlign, out.format.verticalAlign);
    EXPECT_EQ(40, out.size.height);
    // Only the height was given, so the width must still be the measured one.
    EXPECT_EQ(out.expected.width, out.size.width);
  }
}

TEST(TextLook, TheDrawerTakesTheCurrentFontAndColourOnATransparentBackground) {
  CHandlerHarness h;
  CNamedAttributes attributes =
      Attributes({{"font_face", "Tahoma"}, {"font_size", "21"}, {"text_color", "#102030"}});
  // Opening the element makes its font the current one, which has to happen before the look is
  // applied to the drawer.
  h.handler.BeginElement(attributes);
  Vexa::GUI::LightWidgets::CTextLightWidget widget(false);
  Vexa::Graphics::CTextDrawer& drawer = widget.GetTextDrawer();
  EXPECT_TRUE(h.handler.ApplyTextLook(drawer, attributes));
  EXPECT_TRUE(drawer.IsTransparent());
  EXPECT_STREQ("Tahoma", drawer.GetFont().GetFaceName());
  EXPECT_EQ(21, drawer.GetFont().GetHeight());
  // #102030 is read as red 0x10, green 0x20 and blue 0x30; three different values reveal any
  // swapped channels.
  EXPECT_EQ(0x10, drawer.GetTextColor().red);
  EXPECT_EQ(0x20, drawer.GetTextColor().green);
  EXPECT_EQ(0x30, drawer.GetTextColor().blue);
}

}  // namespace

namespace {

TEST(TextLook, AParamTextsValueFormatReachesItsText) {
  CHandlerHarness h;
  CNamedAttributes attributes = Attributes({{"value_format", ".1"}, {"content", "{value} dB"}});
  // No parent cell here, so the placement's result is not what is checked.
  h.handler.OpenParamText(attributes);
  // The opened widget is reached as the handler's current parent. The cast yields null for a
  // widget of another type, which the next check catches before it is used.
  auto* widget =
      dynamic_cast<Vexa::DataModel::GUIWidgets::CGUIParamTextWidget*>(h.handler.GetCurrentLightParent());
  ASSERT_NE(nullptr, widget);
  const std::string text = widget->GetViewer().GetValue();
  EXPECT_NE(std::string::npos, text.find(" dB")) << text;
  // The format ".1" asks for one decimal, as in "0.0 dB", so two zeros after the point would mean
  // that it was not applied. The number itself is not checked.
  EXPECT_EQ(std::string::npos, text.find(".00")) << text;
}

}  // namespace

namespace {

// Red goes into the high byte, the reverse of a COLORREF, so the table's 0x102030 reads like the
// attribute "#102030".
uint32_t Rgb(const Vexa::Graphics::CRGBColor& color) {
  return (uint32_t{color.red} << 16) | (uint32_t{color.green} << 8) | color.blue;
}

TEST(TextLook, StateColoursDefaultHoverToNormalFocusToHoverAndPushedToFocus) {
  const struct {
    const char* name;
    const char* value;
    // With only hover set to #FF0000, hover is red, focus is unset and takes hover's colour, and
    // pushed takes focus's. With only focus set, hover stays at the normal colour and pushed
    // follows focus. Disabled and pushed colours affect no other state. The last row's "red" is
    // not in the # form and changes nothing.
    uint32_t colors[5];  // disabled, normal, focus, hover, pushed
  } cases[] = {
      {"text_color_hover", "#FF0000", {0x102030, 0x102030, 0xFF0000, 0xFF0000, 0xFF0000}},
      {"text_color_focus", "#00FF00", {0x102030, 0x102030, 0x00FF00, 0x102030, 0x00FF00}},
      {"text_color_disabled", "#808080", {0x808080, 0x102030, 0x102030, 0x102030, 0x102030}},
      {"text_color_pushed", "#0000FF", {0x102030, 0x102030, 0x102030, 0x102030, 0x0000FF}},
      {"text_color_hover", "red", {0x102030, 0x102030, 0x102030, 0x102030, 0x102030}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    CHandlerHarness h;
    CNamedAttributes attributes = Attributes({{"text_color", "#102030"}, {c.name, c.value}});
    // No parent cell here, so the placement's result is not what is checked.
    h.handler.OpenParamTextControl(attributes);
    auto* control =
        dynamic_cast<Vexa::DataModel::GUIWidgets::CGUIParamTextControl*>(h.handler.GetCurrentLightParent());
    ASSERT_NE(nullptr, control);
    // The state index follows the order given beside colors: 0 is disabled, 4 is pushed.
    for (int index = 0; index < 5; ++index)
      EXPECT_EQ(c.colors[index], Rgb(control->GetTextGraphics().GetStateTextColor(index))) << index;
  }
}

}  // namespace

namespace {

// A skin has thousands of texts: those of one look share one GDI font, and
// the font goes with the last of them.
TEST(TextLook, TextsOfOneLookShareOneFontThatGoesWithTheLast) {
  CHandlerHarness h;
  h.handler.BeginElement(Attributes({{"font_face", "Tahoma"}, {"font_size", "15"}}));
  const Vexa::Graphics::CFontDescription look = h.handler.GetCurrentFont();
  Vexa::Graphics::CFontManager& fonts = Vexa::Graphics::CFontManager::Instance();
  // The font manager is shared by the whole process and may already hold this look, so the counts
  // below are relative to this one.
  const int before = fonts.GetShareCount(look);
  {
    std::vector<std::unique_ptr<Vexa::GUI::LightWidgets::CTextLightWidget>> texts;
    for (int i = 0; i < 3; ++i) {
      texts.emplace_back(new Vexa::GUI::LightWidgets::CTextLightWidget(true));
      texts.back()->GetText().SetValue("Level");
      // The attributes are empty, so all three texts take their look from the element opened
      // above.
      ASSERT_TRUE(h.handler.ApplyTextLook(texts.back()->GetTextDrawer(), Attributes({})));
    }
    HFONT first = texts[0]->GetTextDrawer().GetFont().GetHandleConst();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, texts[2]->GetTextDrawer().GetFont().GetHandleConst());
    // Each text adds one share although the handle is the same, so this counts users and not
    // fonts.
    EXPECT_EQ(before + 3, fonts.GetShareCount(look));
    h.handler.BeginElement(Attributes({{"font_size", "22"}}));
    // The larger text is declared after the share count was checked and lives in the same inner
    // scope, so it is gone as well before the last check.
    Vexa::GUI::LightWidgets::CTextLightWidget larger(true);
    ASSERT_TRUE(h.handler.ApplyTextLook(larger.GetTextDrawer(), Attributes({})));
    EXPECT_NE(first, larger.GetTextDrawer().GetFont().GetHandleConst()) << "another look, another font";
  }
  // The scope's end has destroyed the texts, and each must have given back its share: before + 3
  // falls to before again.
  EXPECT_EQ(before, fonts.GetShareCount(look));
}

}  // namespace
