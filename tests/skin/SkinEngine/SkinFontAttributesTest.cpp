/*
 * Pins down how text attributes from a skin change a font that already holds inherited values.
 * Each test prepares a CFontDescription, puts name and text pairs into a CNamedAttributes, passes
 * both to ApplySkinFontAttributes and reads the font back, since the font is edited in place. The
 * tables apply one attribute at a time, so a change to another checked field shows up as a
 * failure. A separate test combines size, height and width, because there the order of application
 * decides the result.
 */
#include "SkinEngine/SkinFontAttributes.h"

#include <gtest/gtest.h>

#include <string>

#include "Containers/CNamedAttributes.h"
#include "Graphics/CFontDescription.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::Graphics::CFontDescription;
using Vexa::SkinEngine::ApplySkinFontAttributes;

// An inherited font: height 11, width 6, weight 400, quality 1.
void Inherit(CFontDescription& font) {
  // Sets just the face and the two sizes; weight and quality keep what the constructor gave them.
  font.SetFaceName("Inherited");
  font.SetHeight(11);
  font.SetWidth(6);
}

struct SSizeCase {
  const char* name;
  const char* value;
  int height;
  int width;
};

// A percentage scales the inherited value, a signed number is added to it and a plain number
// replaces it. A font_size without a percent sign also resets the width to 0, while a percentage
// scales both dimensions. A relative font_size stops at 0: 11 - 4 gives 7, but 11 - 100 gives 0.
// font_height and font_width may go negative, down to -32767.
TEST(SkinFontAttributes, SizeHeightAndWidthFollowTheirTextForms) {
  const SSizeCase cases[] = {
      {"font_size", "12", 12, 0},
      {"font_size", "150%", 16, 9},  // 150 * 11 / 100, 150 * 6 / 100, truncated
      {"font_size", "+2", 13, 0},
      {"font_size", "-100", 0, 0},  // not above 0
      {"font_size", "-4", 7, 0},
      {"font_size", "big", 11, 6},     // not a number: unchanged
      {"font_height", "+10%", 12, 6},  // 11 + 1
      {"font_height", "50%", 5, 6},
      {"font_height", "-2", 9, 6},
      {"font_height", "20", 20, 6},
      {"font_height", "x", 11, 6},
      {"font_width", "200%", 11, 12},
      {"font_width", "+3", 11, 9},
      {"font_width", "4", 11, 4},
      // 64-bit arithmetic clamped to a font height's range: no overflow.
      {"font_size", "99999999999", 32767, 0},
      {"font_size", "2147483647%", 32767, 32767},
      {"font_size", "-99999999999", 0, 0},  // relative, not above 0
      {"font_height", "-99999999999", -32767, 6},
      {"font_height", "2147483647%", 32767, 6},
      {"font_width", "-2147483647%", 11, -32767},
      {"font_height", "32767", 32767, 6},
      {"font_height", "32768", 32767, 6},
  };
  for (const SSizeCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // A fresh font for each row keeps one row's result from becoming the inherited value of the
    // next.
    CFontDescription font;
    Inherit(font);
    CNamedAttributes attributes;
    attributes.SetValue(c.name, c.value);
    ApplySkinFontAttributes(font, attributes);
    EXPECT_EQ(c.height, font.GetHeight());
    EXPECT_EQ(c.width, font.GetWidth());
    EXPECT_STREQ("Inherited", font.GetFaceName());
  }
}

// The size goes first and gives height 20, width 0. The height is then 50 * 20 / 100 = 10 and the
// width 0 + 5 = 5; working from the inherited 11 by 6 would give 5 and 11 instead.
TEST(SkinFontAttributes, HeightAndWidthApplyAfterSizeToTheSizedFont) {
  CFontDescription font;
  Inherit(font);
  CNamedAttributes attributes;
  attributes.SetValue("font_size", "20");
  attributes.SetValue("font_height", "50%");
  attributes.SetValue("font_width", "+5");
  ApplySkinFontAttributes(font, attributes);
  EXPECT_EQ(10, font.GetHeight());
  EXPECT_EQ(5, font.GetWidth());
}

struct SKeywordCase {
  const char* name;
  const char* value;
  int weight;
  bool italic;
  bool underline;
  int quality;
};

// Keywords match with their exact letter case, so "Bold" and "Italic" change nothing. Each row
// also checks the three properties its attribute does not govern.
TEST(SkinFontAttributes, KeywordsAreExactAndOthersKeepTheInheritedValue) {
  // Inherited: weight 600, italic, underlined, quality 2.
  const SKeywordCase cases[] = {
      {"font_weight", "bold", 700, true, true, 2},
      {"font_weight", "normal", 400, true, true, 2},
      {"font_weight", "600", 600, true, true, 2},
      {"font_weight", "Bold", 600, true, true, 2},
      {"font_style", "normal", 600, false, true, 2},
      {"font_style", "Italic", 600, true, true, 2},
      {"text_decoration", "none", 600, true, false, 2},
      {"text_decoration", "underlined", 600, true, true, 2},
      {"font_quality", "anti_alias", 600, true, true, 1},
      {"font_quality", "no_anti_alias", 600, true, true, 3},
      {"font_quality", "default", 600, true, true, 0},
      {"font_quality", "ClearType", 600, true, true, 2},
  };
  for (const SKeywordCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    CFontDescription font;
    font.SetWeight(600);
    font.SetItalic(true);
    font.SetUnderline(true);
    font.SetQuality(2);
    CNamedAttributes attributes;
    attributes.SetValue(c.name, c.value);
    ApplySkinFontAttributes(font, attributes);
    EXPECT_EQ(c.weight, font.GetWeight());
    EXPECT_EQ(c.italic, font.GetItalic());
    EXPECT_EQ(c.underline, font.GetUnderline());
    EXPECT_EQ(c.quality, font.GetQuality());
  }
  // The table's font is already italic, underlined and of quality 2, so there the keywords that
  // set those values would look the same as no change. A default font makes their effect visible.
  CFontDescription plain;
  CNamedAttributes on;
  on.SetValue("font_style", "italic");
  on.SetValue("text_decoration", "underline");
  on.SetValue("font_quality", "cleartype");
  ApplySkinFontAttributes(plain, on);
  EXPECT_TRUE(plain.GetItalic());
  EXPECT_TRUE(plain.GetUnderline());
  EXPECT_EQ(2, plain.GetQuality());
}

TEST(SkinFontAttributes, FaceAndEscapementAreSetAndAnAbsentAttributeChangesNothing) {
  CFontDescription font;
  Inherit(font);
  font.SetAngle(30.f);
  CFontDescription before(font);
  // The angle was set to 30 beforehand so that a reset to 0 by an empty attribute set would be
  // noticed.
  ApplySkinFontAttributes(font, CNamedAttributes());
  EXPECT_TRUE(Vexa::Graphics::AreFontDescriptionsEqual(before, font));

  CNamedAttributes attributes;
  attributes.SetValue("font_face", "Tahoma");
  attributes.SetValue("font_escapement", "12.5");
  ApplySkinFontAttributes(font, attributes);
  EXPECT_STREQ("Tahoma", font.GetFaceName());
  EXPECT_FLOAT_EQ(12.5f, font.GetAngle());
  // Text that is not a number sets the angle to 0, unlike the size attributes, which then keep the
  // old value.
  attributes.SetValue("font_escapement", "steep");
  ApplySkinFontAttributes(font, attributes);
  EXPECT_FLOAT_EQ(0.f, font.GetAngle());
}

}  // namespace
