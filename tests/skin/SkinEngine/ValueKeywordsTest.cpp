/*
 * Checks that both parsers match the whole text with its case: pen styles give 1 to 4, else 0;
 * draw styles give 0 for points, 1 for wireframe, else 2, with null and empty text taking the
 * defaults.
 */
#include "SkinEngine/ValueKeywords.h"

#include <gtest/gtest.h>

namespace {

using Vexa::SkinEngine::ParseDrawStyleName;
using Vexa::SkinEngine::ParsePenStyle;

TEST(ValueKeywords, PenAndDrawStylesAreExactKeywordsWithSolidOtherwise) {
  const struct {
    const char* text;
    int pen;
    int draw;
  } cases[] = {
      {"dash", 1, 2},   {"dot", 2, 2},   {"dash_dot", 3, 2},   {"dash_dot_dot", 4, 2}, {"solid", 0, 2},
      {"Dash", 0, 2},   {"", 0, 2},      {nullptr, 0, 2},      {"points", 0, 0},       {"wireframe", 0, 1},
      {"Points", 0, 2}, {"dash ", 0, 2}, {"wireframe2", 0, 2}, {"solid_fill", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(c.pen, ParsePenStyle(c.text));
    EXPECT_EQ(c.draw, ParseDrawStyleName(c.text));
  }
}

}  // namespace
