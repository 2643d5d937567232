/*
 * Checks how the handler tracks the current font and text colour while skin elements open and
 * close. A test feeds BeginElement a list of named attributes, reads the result back through
 * GetCurrentFont and GetCurrentTextColor, and expects each EndElement to bring back what held
 * before the matching BeginElement. The handler works on an empty skin built afresh in each test,
 * so no state passes from one test to the other.
 */
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "Containers/CNamedAttributes.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CGUISkinData.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::SkinEngine::CSkinUIElementsHandler;

// Members are built in this order and destroyed in reverse: the log comes first because the others
// take its address, and the handler last because it takes the skin and the parser.
struct CHandlerHarness {
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CGUISkinData skin{nullptr, nullptr, &log};
  CSkinUIElementsHandler handler{skin, parser, &log, nullptr, nullptr};
};

TEST(CSkinUIElementsHandler, TheDefaultFontIsTheStockGuiFontAtWeight400WithoutUnderline) {
  LOGFONTA stock = {};
  ASSERT_NE(0, GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock));
  CHandlerHarness h;
  const Vexa::Graphics::CFontDescription& font = h.handler.GetCurrentFont();
  EXPECT_STREQ(stock.lfFaceName, font.GetFaceName());
  EXPECT_EQ(static_cast<int>(stock.lfHeight), font.GetHeight());
  // A height of 0 on both sides would satisfy the comparison above without proving anything.
  EXPECT_NE(0, font.GetHeight());
  EXPECT_EQ(400, font.GetWeight());
  EXPECT_FALSE(font.GetUnderline());
  EXPECT_EQ(0u, h.handler.GetCurrentTextColor());
}

TEST(CSkinUIElementsHandler, AnElementsFontAttributesAndTextColourHoldUntilItEnds) {
  CHandlerHarness h;
  const int defaultHeight = h.handler.GetCurrentFont().GetHeight();
  CNamedAttributes root;
  root.SetValue("font_face", "Tahoma");
  root.SetValue("font_size", "14");
  root.SetValue("font_weight", "bold");
  root.SetValue("text_color", "#FF0000");
  h.handler.BeginElement(root);
  EXPECT_STREQ("Tahoma", h.handler.GetCurrentFont().GetFaceName());
  EXPECT_EQ(14, h.handler.GetCurrentFont().GetHeight());
  EXPECT_EQ(700, h.handler.GetCurrentFont().GetWeight());
  EXPECT_EQ(0x0000FFu, h.handler.GetCurrentTextColor()) << "COLORREF: red in the low byte";

  // A child inherits and changes only what it names.
  CNamedAttributes child;
  // The sign makes the size relative to the inherited one: 14 + 2 = 16.
  child.SetValue("font_size", "+2");
  child.SetValue("text_color", "blue");
  h.handler.BeginElement(child);
  EXPECT_STREQ("Tahoma", h.handler.GetCurrentFont().GetFaceName());
  EXPECT_EQ(16, h.handler.GetCurrentFont().GetHeight());
  EXPECT_EQ(700, h.handler.GetCurrentFont().GetWeight());
  EXPECT_EQ(0x0000FFu, h.handler.GetCurrentTextColor()) << "a colour without '#' keeps the inherited one";

  h.handler.EndElement();
  EXPECT_EQ(14, h.handler.GetCurrentFont().GetHeight());
  h.handler.EndElement();
  EXPECT_EQ(defaultHeight, h.handler.GetCurrentFont().GetHeight());
  EXPECT_EQ(400, h.handler.GetCurrentFont().GetWeight());
  EXPECT_EQ(0u, h.handler.GetCurrentTextColor());
}

}  // namespace
