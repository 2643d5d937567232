/*
 * Checks the conversion of a number into an item of a list separated by semicolons. The value is
 * rounded to the nearest integer and the first value is subtracted to get the item's index; an
 * index outside the list gives "Out Of Bounds". The tests cover the cutting of the list, the
 * rounding, and the replacing and cloning of the texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Objects/CEnumToText.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::ToText;
using Vexa::DataModel::Objects::CEnumToText;

namespace {

std::vector<std::string> Items(const CEnumToText& enumeration) {
  std::vector<std::string> items;
  for (int i = 0; i < enumeration.GetCount(); ++i) items.push_back(enumeration.GetItem(i));
  return items;
}

// Each list with text has one item more than it has separators, so "A;;B" gives three. An empty or
// null list gives no items at all, rather than one empty item.
TEST(CEnumToTextTest, ListIsCutAtEverySeparatorKeepingEmptyPieces) {
  struct Case {
    const char* list;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"Off;On", {"Off", "On"}}, {"A;;B", {"A", "", "B"}}, {";A", {"", "A"}}, {"A;", {"A", ""}},
      {";", {"", ""}},           {"Single", {"Single"}},   {"", {}},          {nullptr, {}},
  };
  for (const Case& test : cases) {
    const CEnumToText enumeration(0, test.list);
    // A null list cannot be streamed as text, hence the substitute.
    EXPECT_EQ(test.items, Items(enumeration)) << (test.list ? test.list : "(null)");
  }
}

// With first value 5, 6.2 rounds to 6 and 6 - 5 = 1 picks "On". NaN needs its own treatment,
// because RoundToInt turns it into 0, which would be a valid item here.
TEST(CEnumToTextTest, ValueShowsTheItemOfItsNearestInteger) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    int firstValue;
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0.f, "Off"},
      {0, 0.4f, "Off"},
      {0, 0.5f, "On"},
      {0, 0.6f, "On"},
      {0, 1.f, "On"},
      {0, 2.f, "Out Of Bounds"},
      // Halves round upwards, also below zero: -1 is not the first item.
      {0, -1.f, "Out Of Bounds"},
      {0, -0.4f, "Off"},
      {0, -0.6f, "Out Of Bounds"},
      {0, nan, "Out Of Bounds"},
      {0, infinity, "Out Of Bounds"},
      {0, -infinity, "Out Of Bounds"},
      {0, 3e38f, "Out Of Bounds"},
      {-1, -1.f, "Off"},
      {-1, 0.f, "On"},
      {-1, -2.f, "Out Of Bounds"},
      {5, 5.f, "Off"},
      {5, 6.2f, "On"},
      {5, 0.f, "Out Of Bounds"},
  };
  for (const Case& test : cases) {
    const CEnumToText enumeration(test.firstValue, "Off;On");
    EXPECT_EQ(test.expected, ToText(enumeration, test.value)) << test.firstValue << " " << test.value;
  }
}

// An empty item inside the list is a valid result and differs from "Out Of Bounds".
TEST(CEnumToTextTest, EmptyItemShowsAsEmptyText) {
  const CEnumToText enumeration(0, "A;;B");
  EXPECT_EQ("", ToText(enumeration, 1.f));
  EXPECT_EQ("B", ToText(enumeration, 2.f));
}

TEST(CEnumToTextTest, SetTextsReplacesItemsAndFirstValue) {
  CEnumToText enumeration(0, "A;B;C");
  enumeration.SetTexts("X;Y", 10);
  EXPECT_EQ((std::vector<std::string>{"X", "Y"}), Items(enumeration));
  // 11 - 10 = 1 picks the second item, while 1 - 10 = -9 falls before the list.
  EXPECT_EQ("Y", ToText(enumeration, 11.f));
  EXPECT_EQ("Out Of Bounds", ToText(enumeration, 1.f));
  // One of its own items as the new list.
  enumeration.SetTexts(enumeration.GetItem(1), 0);
  EXPECT_EQ((std::vector<std::string>{"Y"}), Items(enumeration));
}

TEST(CEnumToTextTest, CloneIsIndependentOfTheSource) {
  CEnumToText source(0, "Off;On");
  // The caller owns the clone.
  std::unique_ptr<Vexa::DataModel::Objects::IParamValueToText> clone(source.Clone());
  source.SetTexts("Low;High", 1);
  EXPECT_EQ("On", ToText(*clone, 1.f));
  EXPECT_EQ("Low", ToText(source, 1.f));
}

// The result is floor(value + 0.5): -1.5 becomes floor(-1.0) = -1, where std::round would give -2.
// Values beyond the int range stop at its ends, since a plain conversion of them is undefined.
TEST(CEnumToTextTest, RoundToIntUsesFloorOfHalfUpAndSaturates) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {0.4, 0},   {0.5, 1},  {-0.5, 0},       {-0.6, -1},       {-1.0, -1},
      {-1.5, -1}, {2.49, 2}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::nan(""), 0},
  };
  for (const Case& test : cases) EXPECT_EQ(test.expected, CEnumToText::RoundToInt(test.value)) << test.value;
}

}  // namespace
