/*
 * Joins the texts of several source strings with a separator and checks what reaches the targets.
 * Sources, targets and separator are set up first, and Enable(true) then writes the join. After
 * that a changed source or separator writes it anew, also where a target is one of the sources.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CMultipleCaptureStringLink.h"

using Vexa::DataModel::Objects::CCaptureString;
using Vexa::DataModel::Objects::CMultipleCaptureStringLink;

namespace {

TEST(CMultipleCaptureStringLinkTest, JoinsTextsKeepingTheSeparatorsOfEmptyOnes) {
  struct Case {
    const char* texts[3];
    const char* separator;
    const char* expected;
  };
  const Case cases[] = {
      {{"a", "", "c"}, "/", "a//c"}, {{"a", "b", "c"}, ", ", "a, b, c"}, {{"", "", ""}, "/", "//"},
      {{"a", "b", ""}, "/", "a/b/"}, {{"a", "b", "c"}, "", "abc"},
  };
  for (const Case& test : cases) {
    CCaptureString sources[3];
    CCaptureString target;
    CMultipleCaptureStringLink link;
    link.SetSeparator(test.separator);
    for (int i = 0; i < 3; ++i) {
      sources[i].SetValue(test.texts[i]);
      link.AddSource(&sources[i]);
    }
    link.AddTarget(&target);
    link.Enable(true);
    EXPECT_EQ(test.expected, std::string(target.GetValue())) << test.expected;
  }
}

TEST(CMultipleCaptureStringLinkTest, EveryTargetGetsTheJoinIncludingTheChangedSource) {
  CCaptureString first;
  CCaptureString second;
  CCaptureString target;
  first.SetValue("a");
  second.SetValue("b");
  CMultipleCaptureStringLink link;
  link.SetSeparator("+");
  link.AddSource(&first);
  link.AddSource(&second);
  link.AddTarget(&target);
  link.AddTarget(&second);
  link.Enable(true);
  EXPECT_EQ("a+b", std::string(target.GetValue()));
  EXPECT_EQ("a+b", std::string(second.GetValue()));
  second.SetValue("z");
  EXPECT_EQ("a+z", std::string(target.GetValue()));
  EXPECT_EQ("a+z", std::string(second.GetValue()));

  // second is a source as well as a target, so it holds "a+z" from the last join. The new
  // separator joins "a" with that text into "a-a+z"; the write to second must not start another
  // join, or the text would grow without end.
  link.SetSeparator("-");
  EXPECT_EQ("a-a+z", std::string(target.GetValue()));
}

}  // namespace
