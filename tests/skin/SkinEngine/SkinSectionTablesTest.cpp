/*
 * Tests the helpers and element registrations behind a skin's sections: reading window opacity and
 * refresh priority, computing the root size, the order of the element table, and the handlers for
 * the passes over a SKIN document. The first group calls plain functions with tables of inputs.
 * The second parses small documents through a model harness and then inspects the model's
 * exposure, which holds the identifiers that widgets refer to, or the log and the built objects.
 */
#include "SkinEngine/SkinSectionTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/Support/ModelHarness.h"

namespace {

using Vexa::SkinEngine::ComputeSkinRootSize;
using Vexa::SkinEngine::ReadRefreshPriority;
using Vexa::SkinEngine::ReadSkinOpacity;
using Vexa::SkinEngine::SSkinRootSize;

struct SOpacityCase {
  const char* text;
  bool read;
  float value;
};

// A percentage is divided by 100 and the result held within 0 to 1, so "150%" gives 1 and "-20%"
// gives 0. Text without a number still counts as read and gives 1, full opacity. Null or empty
// text returns false.
TEST(SkinSectionTables, WindowOpacityReadsPercentagesAndPlainValuesClamped) {
  const SOpacityCase cases[] = {
      {"50%", true, 0.5f}, {"150%", true, 1.f}, {"-1", true, 0.f}, {"0.25", true, 0.25f},
      {"%", true, 1.f},    {"abc", true, 1.f},  {"", false, 0.f},  {nullptr, false, 0.f},
      {"-20%", true, 0.f}, {"2", true, 1.f},
  };
  for (const SOpacityCase& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "null");
    // Starts at a value that no row expects, so an unread text can be seen to leave the variable
    // untouched.
    float opacity = 0.75f;
    EXPECT_EQ(c.read, ReadSkinOpacity(c.text, opacity));
    EXPECT_FLOAT_EQ(c.read ? c.value : 0.75f, opacity);
  }
}

// The keywords are case-sensitive; any other text tried here, and null, gives 0.
TEST(SkinSectionTables, RefreshPriorityKeywords) {
  EXPECT_EQ(1, ReadRefreshPriority("normal"));
  EXPECT_EQ(2, ReadRefreshPriority("high"));
  for (const char* other : {"", "High", "low", "3"}) EXPECT_EQ(0, ReadRefreshPriority(other)) << other;
  EXPECT_EQ(0, ReadRefreshPriority(nullptr));
}

// Here -1 marks an unset dimension. With both unset, the natural size of 64 by 32 is used if there
// is one; otherwise the result is 0 by 0 with both fit flags on. With one unset, the current size
// (70 by 50) fills it in, and its fit flag is set only without a natural size: 120 by -1 becomes
// 120 by 50 with vFit.
TEST(SkinSectionTables, RootSizeUsesTheCurrentSizeForAnUnsetDimensionAndFitsWithoutNaturalSize) {
  struct SCase {
    int width, height;
    bool natural;
    SSkinRootSize expected;
  };
  const SCase cases[] = {
      {120, 80, false, {120, 80, false, false}},
      {120, -1, false, {120, 50, false, true}},  // width only: the current height
      {-1, -1, false, {0, 0, true, true}},
      {-1, -1, true, {64, 32, false, false}},  // the image's size
      {-1, 30, true, {70, 30, false, false}},
  };
  for (const SCase& c : cases) {
    const SSkinRootSize size = ComputeSkinRootSize(c.width, c.height, 70, 50, c.natural, 64, 32);
    EXPECT_EQ(c.expected.width, size.width) << c.width << "x" << c.height;
    EXPECT_EQ(c.expected.height, size.height) << c.width << "x" << c.height;
    EXPECT_EQ(c.expected.hFit, size.hFit) << c.width << "x" << c.height;
    EXPECT_EQ(c.expected.vFit, size.vFit) << c.width << "x" << c.height;
  }
}

// Pins the first and last entries and the relative place of a few neighbours, so new elements can
// be inserted without listing the whole table here.
TEST(SkinSectionTables, TheElementTableKeepsItsRegistrationOrder) {
  int count = 0;
  const Vexa::SkinEngine::SSkinElementEntry* table = Vexa::SkinEngine::GetSkinElementTable(count);
  ASSERT_GT(count, 0);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(table[i].name);
  EXPECT_EQ("LOAD_FONT", names.front());
  EXPECT_EQ("FOREACH", names.back());
  auto at = [&names](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(at("TABLE_ROW"), at("IMAGE_GROUP_BOX"));
  EXPECT_LT(at("PARAM_TEXT_CONTROL"), at("PARAM_TOOLTIP"));
  EXPECT_LT(at("TOOLTIP"), at("RULER"));
  EXPECT_LT(at("INVISIBLE_ACTION_BUTTON"), at("VIEW_3D"));
  EXPECT_LT(at("GRID_3D"), at("COLLECTION"));
}

// The SKIN pre-parse: the MODEL collectors, then the widget collectors.
class CPreParse : public SkinTest::CModelHarness {
 public:
  // Old handlers are cleared first so that only the pre-parse ones run, and the body is wrapped in
  // the SKIN root that the parser is told to expect. No widgets are built; the pass just notes
  // identifiers.
  bool Run(const std::string& body) {
    SkinTest::CModelFile file("skin", "<SKIN>" + body + "</SKIN>");
    parser.ClearElementHandlers();
    parser.RegisterPreprocessorElements();
    parser.SetRootElementName("SKIN");
    factory.RegisterPreParseElements();
    Vexa::SkinEngine::RegisterSkinPreParseCollectors(parser, factory);
    return parser.ParseFile(file.Path().c_str());
  }
  // True if a collector recorded this identifier in the model's exposure during Run.
  bool Used(const char* id) { return model.GetExposure()->Contains(id); }
};

// Each element has its own set of attributes that are collected, including prefixed ones such as
// x_zoom_param_id. INVISIBLE_ACTION_BUTTON contributes both action_id and action.
TEST(SkinSectionTables, PreParseCollectorsRecordTheIdentifiersWidgetsUse) {
  CPreParse h;
  ASSERT_TRUE(
      h.Run("<TEXT string_id='s1'/><IMAGE_PARAM_KNOB param_id='p1'/><PARAM_TOOLTIP param_id='p2'/>"
            "<XY_PARAM_PAD x_param_id='x1' y_param_id='y1'/>"
            "<XY_ZOOM_SELECT_PAD x_zoom_param_id='zx' y_offset_param_id='oy'/>"
            "<RULER param_info_id='i1'/><GRID_3D z_param_info_id='i2'/><CURVE_YSCALE curve_id='c1'/>"
            "<XY_CURVES_3D x_curve_id='c2'/><COLOR_SURFACE_3D surface_id='f1'/>"
            "<INVISIBLE_ACTION_BUTTON action_id='a1' action='a2'/>"
            "<IMAGE param_id='notCollected'/>"));
  for (const char* id : {"s1", "p1", "p2", "x1", "y1", "zx", "oy", "i1", "i2", "c1", "c2", "f1", "a1", "a2"})
    EXPECT_TRUE(h.Used(id)) << id;
  EXPECT_FALSE(h.Used("notCollected")) << "IMAGE has no collector";
}

// The names are built as id, ".transform." and a suffix, for example v.transform.tx. A view
// without the persistent flag or with an empty id records none of them.
TEST(SkinSectionTables, View3DRecordsItsSixViewpointNamesOnlyWhenPersistent) {
  CPreParse h;
  ASSERT_TRUE(
      h.Run("<VIEW_3D id='v' persistent_viewpoint='true'/><VIEW_3D id='w'/>"
            "<VIEW_3D id='' persistent_viewpoint='true'/>"));
  for (const char* suffix : {"tx", "ty", "tz", "rx", "ry", "rz"}) {
    EXPECT_TRUE(h.Used((std::string("v.transform.") + suffix).c_str())) << suffix;
    EXPECT_FALSE(h.Used((std::string("w.transform.") + suffix).c_str())) << suffix;
    EXPECT_FALSE(h.Used((std::string(".transform.") + suffix).c_str())) << suffix;
  }
}

TEST(SkinSectionTables, AModelInsideASkinOnlyGroupsWithOneWarning) {
  SkinTest::CModelHarness h;
  SkinTest::CModelFile file("skin", "<SKIN><MODEL id='inner'><PARAM id='a' max='1'/></MODEL></SKIN>");
  h.parser.ClearElementHandlers();
  h.parser.RegisterPreprocessorElements();
  h.parser.SetRootElementName("SKIN");
  h.factory.RegisterElements();
  // Must follow RegisterElements, so that the grouping handler takes over MODEL from the one that
  // would open and close a model.
  Vexa::SkinEngine::RegisterModelGroupingElement(h.parser, &h.log);
  // No pre-parse runs in this test, so the identifier is exposed by hand.
  h.model.GetExposure()->Expose("a");
  ASSERT_TRUE(h.parser.ParseFile(file.Path().c_str()));
  EXPECT_EQ(1, h.log.Count("MODEL: element inside SKIN is ignored, its content belongs to the skin's model"));
  EXPECT_EQ(1,
            h.log.KindOf("MODEL: element inside SKIN is ignored, its content belongs to the skin's model"));
  // Neither the MODEL open nor its close ran: no id, no passes, not enabled.
  EXPECT_STREQ("", h.model.GetId());
  EXPECT_EQ(-1, h.log.IndexOf("Linking objects..."));
  EXPECT_FALSE(h.model.IsEnabled());
  EXPECT_TRUE(h.Has("a")) << "the content still builds into the skin's model";
}

}  // namespace
