/*
 * Checks that one load of a skin model is bounded in nesting, elements and collection items, and
 * that exceeding a bound gives one message instead of an exhausted stack or a flood of warnings.
 * The tests pass model text to a harness and look at its log and objects; deep nesting and long
 * formulas run on a stack of host size. The budget belongs to the outermost scope, and scopes
 * opened inside it share its counters until it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Containers/CNamedAttributes.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/ICollection.h"
#include "SkinEngine/CSkinLoadBudget.h"
#include "SkinEngine/CSkinParser.h"
#include "foundation/Support/HostStack.h"
#include "skin/Support/ModelHarness.h"

namespace {

using SkinTest::CModelHarness;
using Vexa::DataModel::ICollection;
using Vexa::SkinEngine::CSkinLoadBudget;

// Opens the given number of collections inside one another, puts the inner text into the deepest
// and closes them again. With a count of 1 each level has one item, so elements and items nest
// together while the number of items stays equal to the depth.
std::string NestedCollections(int depth, const std::string& inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<COLLECTION id=\"c" + std::to_string(i) + "\" count=\"1\">";
  text += inner;
  for (int i = 0; i < depth; ++i) text += "</COLLECTION>";
  return text;
}

// Counts log entries that contain the part, so two hits within one entry count once.
int CountContaining(const SkinTest::CRecordingLog& log, const std::string& part) {
  int count = 0;
  for (const auto& entry : log.entries) count += entry.second.find(part) != std::string::npos ? 1 : 0;
  return count;
}

struct SHostileCase {
  const char* name;
  std::string body;
  bool parses;
  const char* message;  // a part of the one message the load gives
  int messageKind;
};

// Each load runs on a host-sized stack: a bound counted per parser would let
// the nested item parsers exhaust it.
TEST(SkinLoadBudgetTest, HostileModelsEndWithOneClearMessageOnAHostStack) {
  // In the product cases the outer 4096 items use up the item limit, so the inner collections get
  // none, yet the load succeeds with a warning. In the last case the repeats alone give 4096 * 49
  // = 200704 elements, just above 200000, and the load fails.
  const SHostileCase cases[] = {
      {"collections nested 1000 deep", NestedCollections(1000), false, "nested more than 512", 0},
      {"collections nested 300 deep", NestedCollections(300), false,
       "COLLECTION: elements and collection items nested more than 512 levels deep in one load", 0},
      {"collections nested 33 deep", NestedCollections(33), false,
       "c31: collection items nested 32 levels deep, above the 512 levels of elements and items one load may "
       "nest",
       0},
      {"4096 x 4096 collection product",
       R"(<COLLECTION id="a" item_name="x" count="4096"><COLLECTION id="$x$.b" item_name="y" count="4096">
            <PARAM id="$y$.p"/></COLLECTION></COLLECTION>)",
       true, ".b: count 4096 above the limit of 4096 collection items in one load", 1},
      {"4096 items of collections",
       R"(<COLLECTION id="a" item_name="x" count="4096"><COLLECTION id="$x$.b" item_name="y" count="3">
            <PARAM id="$y$.p"/></COLLECTION></COLLECTION>)",
       true, ".b: count 3 above the limit of 4096 collection items in one load", 1},
      {"items replaying more elements than a load takes",
       R"(<COLLECTION id="a" item_name="x" count="4096"><REPEAT count="49"><X/></REPEAT></COLLECTION>)",
       false, ": more than 200000 elements in one load; the load stops.", 0},
  };
  for (const SHostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    CModelHarness h;
    // Starts as the opposite of the expected result, so the check below fails if the parse did not
    // run.
    bool parsed = !c.parses;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(VexaTest::RunOnHostStack([&] { parsed = h.Parse(c.body); }));
    // The time is printed for information and not checked.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %.2f s\n", c.name, seconds);
    EXPECT_EQ(c.parses, parsed);
    // Exactly one entry is wanted, even where thousands of inner collections meet the same limit.
    EXPECT_EQ(1, CountContaining(h.log, c.message)) << ::testing::PrintToString(h.log.Texts());
    for (const auto& entry : h.log.entries) {
      if (entry.second.find(c.message) != std::string::npos) {
        EXPECT_EQ(c.messageKind, entry.first);
      }
    }
  }
}

TEST(SkinLoadBudgetTest, ItemsOfOneLoadStopAtTheLimitWhateverTheirNesting) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<COLLECTION id="a" item_name="x" count="4000">
                           <COLLECTION id="$x$.b" item_name="y" count="2"><PARAM id="$y$.p" exposed="true"/></COLLECTION>
                         </COLLECTION>)"))
      << ::testing::PrintToString(h.log.Texts());
  ASSERT_NE(nullptr, h.Get<ICollection>("a"));
  EXPECT_EQ(4000, h.Get<ICollection>("a")->GetCount());
  // 96 items are left for the inner collections: 48 of them get both.
  int inner = 0;
  // Sums what the inner collections really got; an outer item without one adds nothing.
  for (int i = 0; i < 4000; ++i) {
    if (ICollection* b = h.Get<ICollection>(("a[" + std::to_string(i) + "].b").c_str())) {
      inner += b->GetCount();
    }
  }
  EXPECT_EQ(96, inner);
  // Indexes start at 0, so the 48th outer item, the last to get both of its own, is a[47].
  EXPECT_TRUE(h.Has("a[47].b[1].p"));
  EXPECT_FALSE(h.Has("a[48].b[0].p"));
  // A change after the load is a load of its own.
  h.Get<ICollection>("a")->SetCount(4001);
  EXPECT_EQ(4001, h.Get<ICollection>("a")->GetCount());
  // The new outer item gets both inner items, although the first load had used up its limit.
  EXPECT_EQ(2, h.Get<ICollection>("a[4000].b")->GetCount());
}

TEST(SkinLoadBudgetTest, ScopesInsideTheFirstJoinItsBudgetAndLevelsAreHandedBack) {
  EXPECT_EQ(nullptr, CSkinLoadBudget::Current());
  {
    CSkinLoadBudget::CScope outer;
    EXPECT_TRUE(outer.IsOwner());
    {
      CSkinLoadBudget::CScope inner;
      EXPECT_FALSE(inner.IsOwner());
      EXPECT_EQ(&outer.Get(), &inner.Get());
    }
    // The harness loads inside the outer scope, so its work is charged to that budget and can be
    // read from it afterwards.
    CModelHarness h;
    EXPECT_TRUE(h.Parse(R"(<COLLECTION id="a" count="2"><PARAM id="$item_id$.p"/></COLLECTION>)"));
    // Nesting is given back when a level closes, while items and elements add up over the load.
    EXPECT_EQ(0, outer.Get().GetNesting());
    EXPECT_EQ(2, outer.Get().GetItemCount());
    EXPECT_LT(0, outer.Get().GetElementCount());
  }
  EXPECT_EQ(nullptr, CSkinLoadBudget::Current());
}

// Formulas bound their nesting, not their length: a chain of a thousand
// terms is one level deep.
TEST(SkinLoadBudgetTest, FormulasOfAThousandTermsLoadOnAHostStack) {
  std::string parameters = "a";
  std::string literals = "1";
  for (int i = 1; i < 1000; ++i) {
    // Odd steps add one a; even steps add three terms that also come to one a. With the first,
    // that makes 1 + 500 + 499 = 1000 times a, and a = 2 gives the 2000 checked below, well under
    // the maximum of 10000.
    parameters += i % 2 ? "+a" : "-a+a+a";
    literals += "+1";
  }
  CModelHarness h;
  bool parsed = false;
  ASSERT_TRUE(VexaTest::RunOnHostStack([&] {
    parsed = h.Parse(
        R"(<PARAM id="a" max="10" default="2"/><FORMULA_PARAM id="sum" exposed="true" max="10000" formula=")" +
        parameters + R"("/>)");
  }));
  ASSERT_TRUE(parsed) << ::testing::PrintToString(h.log.Texts());
  ASSERT_NE(nullptr, h.ConstParam("sum"));
  EXPECT_EQ(2000.f, h.ConstParam("sum")->GetValue());

  Vexa::CoreUtilities::CMemMessageLog log;
  // The second half feeds a long formula straight to a parser, without a model: 1 plus 999 times
  // "+1" gives 1000.
  Vexa::SkinEngine::CSkinParser parser(&log);
  Vexa::Containers::CNamedAttributes attributes;
  attributes.SetValue("count", literals.c_str());
  int count = 0;
  bool read = false;
  ASSERT_TRUE(
      VexaTest::RunOnHostStack([&] { read = parser.ReadIntOrFormulaAttribute(attributes, "count", count); }));
  EXPECT_TRUE(read);
  EXPECT_EQ(1000, count);
  EXPECT_EQ(0, log.GetMessageCount());
}

}  // namespace
