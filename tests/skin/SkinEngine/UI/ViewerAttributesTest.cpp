// The value-mapping attributes of the parameter widgets and the rows that
// expose them, read by the SKIN builder.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Containers/CNamedAttributes.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CParamInfo.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/ObjectLookups.h"
#include "SkinEngine/UI/CGUISkinData.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::DataModel::Controls::CParamControl;
using Vexa::DataModel::Controls::CParamViewer;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::SkinEngine::CSkinUIElementsHandler;
namespace Objects = Vexa::DataModel::Objects;

// A handler with the log, parser and skin data it works on. The members are built in this order
// and destroyed in reverse, and the later ones hold the earlier ones, so the order must stay.
struct CHandlerHarness {
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CGUISkinData skin{nullptr, nullptr, &log};
  CSkinUIElementsHandler handler{skin, parser, &log, nullptr, nullptr};

  // Marks an id as named by the skin. It must come before the Read call under test, which makes
  // objects only for names already marked.
  void Use(const char* id) { skin.GetModel()->GetExposure()->Expose(id); }
  // Looks only for a writable parameter; null means that none was made under this id or that it is
  // read-only.
  Objects::ICaptureParam* Find(const char* id) {
    return Vexa::SkinEngine::FindParamObject(id, skin.GetModel()->GetObjects());
  }
};

CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> values) {
  CNamedAttributes attributes;
  for (const auto& value : values) attributes.SetValue(value.first, value.second);
  return attributes;
}

// Each case gives a single attribute, and everything else must return to its default: a count of
// 9, zoom 1, offset 0, zoomed positions and a linear scale.
TEST(ViewerAttributes, EachMappingAttributeHasItsDefaultAndItsExactKeyword) {
  // Integer 0..8 (natural count 9) for the counts, float 1..100 for the
  // scale and curve, whose position of 10 tells log from linear.
  CParamInfo steps("steps", 0.f, Objects::kParamTypeInteger, 8.f, 0.f);
  CParamInfo level("level", 1.f, Objects::kParamTypeFloat, 100.f, 1.f);
  // The linear position of 10 is (10 - 1) / (100 - 1), about 0.091. On a log scale it is log 10 /
  // log 100 = 0.5, far enough away to tell the two apart.
  const float linearTen = 9.f / 99.f;
  // Unreadable text and keywords in the wrong case fall back to the default without an error:
  // \"many\" gives 9, \"False\" leaves zoomed positions on and \"Log\" stays linear. A count of 0
  // is raised to 1.
  const struct {
    const char* name;
    const char* value;
    int count;
    float zoom;
    float offset;
    bool zoomPositions;
    bool logPosition;  // the position of 10 is log's 0.5
  } cases[] = {
      {"positions_count", "4", 4, 1.f, 0.f, true, false},
      {"positions_count", "-1", 9, 1.f, 0.f, true, false},
      {"positions_count", "0", 1, 1.f, 0.f, true, false},
      // Negative: the natural count of a discrete parameter.
      {"positions_count", "-5", 9, 1.f, 0.f, true, false},
      {"positions_count", "many", 9, 1.f, 0.f, true, false},
      {"zoom", "2.5", 9, 2.5f, 0.f, true, false},
      {"zoom", "wide", 9, 1.f, 0.f, true, false},
      {"offset", "0.75", 9, 1.f, 0.75f, true, false},
      {"zoom_positions", "false", 9, 1.f, 0.f, false, false},
      {"zoom_positions", "False", 9, 1.f, 0.f, true, false},
      {"scale", "log", 9, 1.f, 0.f, true, true},
      {"scale", "Log", 9, 1.f, 0.f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    CHandlerHarness h;
    CParamViewerConfig counted(steps);
    CParamViewerConfig scaled(level);
    // Start away from every default, so each one is seen being set.
    for (CParamViewerConfig* config : {&counted, &scaled}) {
      config->SetZoom(3.f);
      config->SetOffset(0.5f);
      // The opposite of the expected value, so that a reader which leaves the setting alone fails
      // in either case.
      config->SetZoomPositions(!c.zoomPositions);
    }
    const CNamedAttributes attributes = Attributes({{c.name, c.value}});
    EXPECT_TRUE(h.handler.ReadViewerConfig(counted, attributes, nullptr));
    EXPECT_TRUE(h.handler.ReadViewerConfig(scaled, attributes, nullptr));
    EXPECT_EQ(c.count, counted.GetPositionsCount());
    EXPECT_EQ(c.zoom, counted.GetZoom());
    EXPECT_EQ(c.offset, counted.GetOffset());
    EXPECT_EQ(c.zoomPositions, counted.GetZoomPositions());
    // A float parameter stays continuous for any negative count.
    if (std::string(c.name) == "positions_count" && c.value[0] == '-') {
      // The integer parameter turns the same text into 9, its values 0 to 8, while here -1 stands
      // for no fixed count.
      EXPECT_EQ(-1, scaled.GetPositionsCount());
    }
    // Counts and zoom move the position too; the scale is seen without them.
    const std::string name = c.name;
    // The offset case stays in: at a zoom of 1 an offset of 0.75 is expected to leave the position
    // where it was.
    if (name != "positions_count" && name != "zoom") {
      EXPECT_NEAR(c.logPosition ? 0.5f : linearTen, scaled.ValueToNormalized(10.f, true), 1e-4f);
    }
  }
}

// Reads two axes from one attribute set. The unprefixed response_curve belongs to neither, so the
// y axis, which has no attribute of its own, must keep all its defaults.
TEST(ViewerAttributes, ResponseCurveAndReverseFollowTheirPrefixedNames) {
  CParamInfo level("level", 0.f, Objects::kParamTypeFloat, 1.f, 0.f);
  CHandlerHarness h;
  CParamViewerConfig x(level), y(level);
  // A pad: its x axis reversed and on a square curve, its y axis plain.
  const CNamedAttributes attributes = Attributes(
      {{"x_response_curve", "square"}, {"x_reverse", "true"}, {"x_zoom", "2"}, {"response_curve", "square"}});
  EXPECT_TRUE(h.handler.ReadViewerConfig(x, attributes, "x_"));
  EXPECT_TRUE(h.handler.ReadViewerConfig(y, attributes, "y_"));
  EXPECT_TRUE(x.IsReverse());
  EXPECT_FALSE(y.IsReverse());
  EXPECT_EQ(2.f, x.GetZoom());
  EXPECT_EQ(1.f, y.GetZoom());
  // Linear maps 0.5 to 0.5 (the y axis); the x axis does not.
  EXPECT_NEAR(0.5f, y.ValueToNormalized(0.5f, true), 1e-5f);
  // The middle is its own mirror image, so reversing alone would leave it at 0.5; the curve or the
  // zoom has to move it.
  EXPECT_GT(std::abs(x.ValueToNormalized(0.5f, true) - 0.5f), 0.05f);
}

TEST(ViewerAttributes, UsedNamesBecomeRowsWithTheSkinsRanges) {
  CCaptureParam param;
  // The range is set before the value, so that 5 lies halfway between 0 and 10 and the control's
  // normalized value is 0.5.
  param.GetWritableInfo() = CParamInfo("gain", 0.f, Objects::kParamTypeFloat, 10.f, 0.f);
  param.SetValue(5.f);
  CParamControl control(&param);
  CHandlerHarness h;
  for (const char* id : {"k.zoom", "k.offset", "k.positions_count", "k.value"}) h.Use(id);
  const CNamedAttributes attributes =
      Attributes({{"id", "k"}, {"max_zoom", "4"}, {"offset", "0.5"}, {"positions_count", "5"}});
  EXPECT_TRUE(h.handler.ReadControlConfig(control, attributes, nullptr));
  // max_zoom sets only the upper end of the zoom row, whose value stays 1. The count row holds 5
  // above its maximum of 1, and the value row holds 0.5 although its type is integer, so neither
  // is clamped or rounded on reading.
  const struct {
    const char* id;
    int type;
    float maximum;
    float value;
  } rows[] = {
      {"k.zoom", Objects::kParamTypeFloat, 4.f, 1.f},
      {"k.offset", Objects::kParamTypeFloat, 1.f, 0.5f},
      {"k.positions_count", Objects::kParamTypeInteger, 1.f, 5.f},
      {"k.value", Objects::kParamTypeInteger, 1.f, 0.5f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    Objects::ICaptureParam* object = h.Find(row.id);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(row.type, object->GetInfo().GetType());
    EXPECT_EQ(row.maximum, object->GetInfo().GetMax());
    EXPECT_FLOAT_EQ(row.value, object->GetValue());
  }
  // The writable value drives the parameter through the control.
  h.Find("k.value")->SetValue(1.f);
  EXPECT_FLOAT_EQ(10.f, param.GetValue());
  // Unused names make nothing.
  EXPECT_EQ(nullptr, h.Find("k.reverse"));
}

TEST(ViewerAttributes, ZoomRowsReachTenWithoutMaxZoomAndNothingIsMadeWithoutAnId) {
  CParamInfo level("level", 0.f, Objects::kParamTypeFloat, 1.f, 0.f);
  CParamViewerConfig config(level);
  CHandlerHarness h;
  h.Use("v.zoom");
  EXPECT_TRUE(h.handler.ReadViewerConfig(config, Attributes({{"id", "v"}}), nullptr));
  ASSERT_NE(nullptr, h.Find("v.zoom"));
  // The same row had a maximum of 4 when the skin gave max_zoom.
  EXPECT_EQ(10.f, h.Find("v.zoom")->GetInfo().GetMax());

  CParamViewerConfig other(level);
  CHandlerHarness without;
  // This is the name an empty id would produce, so the test fails if a missing id is treated as an
  // empty one.
  without.Use(".zoom");
  EXPECT_TRUE(without.handler.ReadViewerConfig(other, Attributes({{"zoom", "2"}}), nullptr));
  EXPECT_EQ(nullptr, without.Find(".zoom"));
}

// Unreadable text gives the ratio 10, and a prefixed name is found only through its prefix.
// Reading the configuration also ties the control to the skin, so a capture begun on the control
// shows in the skin until it stops.
TEST(ViewerAttributes, AControlsFineRatioDefaultsToTenAndItsGesturesAreTheSkins) {
  CCaptureParam param;
  CParamControl plain(&param), fine(&param);
  CHandlerHarness h;
  EXPECT_TRUE(h.handler.ReadControlConfig(plain, Attributes({{"fine_ratio", "fast"}}), nullptr));
  EXPECT_TRUE(h.handler.ReadControlConfig(fine, Attributes({{"x_fine_ratio", "3"}}), "x_"));
  EXPECT_EQ(10, plain.GetFineRatio());
  EXPECT_EQ(3, fine.GetFineRatio());
  EXPECT_FALSE(h.skin.IsCaptured());
  fine.StartCapture();
  EXPECT_TRUE(h.skin.IsCaptured());
  fine.StopCapture();
  EXPECT_FALSE(h.skin.IsCaptured());
  // Both controls are detached while everything is alive; the harness is declared last and is
  // destroyed before them.
  h.skin.RemoveCaptureSource(&plain);
  h.skin.RemoveCaptureSource(&fine);
}

// A meter only shows its parameter, so the writable lookup must miss and the read-only one must
// find it. The value is normalized: 1 in a range of 0 to 4 gives 0.25.
TEST(ViewerAttributes, AMetersValueIsReadOnlyTypeTwo) {
  CCaptureParam param;
  param.GetWritableInfo() = CParamInfo("gain", 0.f, Objects::kParamTypeFloat, 4.f, 0.f);
  param.SetValue(1.f);
  CParamViewer meter(&param);
  CHandlerHarness h;
  h.Use("m.value");
  EXPECT_TRUE(h.handler.ReadMeterConfig(meter, Attributes({{"id", "m"}})));
  EXPECT_EQ(nullptr, h.Find("m.value")) << "not writable";
  const Objects::IConstCaptureParam* value =
      Vexa::SkinEngine::FindReadOnlyParamObject("m.value", h.skin.GetModel()->GetObjects());
  ASSERT_NE(nullptr, value);
  EXPECT_EQ(Objects::kParamTypeFloat, value->GetInfo().GetType());
  EXPECT_FLOAT_EQ(0.25f, value->GetValue());
}

// Any other text, even \"Vertical\", means horizontal. The orientation is read without the prefix,
// whereas the zoom of an axis is read with it, as in \"x_curve.y_zoom\".
TEST(ViewerAttributes, ACurveViewsOrientationIsVerticalOnlyForTheExactWord) {
  for (const char* text : {"vertical", "Vertical", "horizontal"}) {
    SCOPED_TRACE(text);
    const bool vertical = std::string(text) == "vertical";
    Vexa::DataModel::Controls::CCurveViewer view(nullptr);
    CHandlerHarness h;
    // Published names join the id, a dot, the prefix and the setting, so \"g\" with \"x_curve.\"
    // gives \"g.x_curve.orientation\".
    h.Use("g.x_curve.orientation");
    h.Use("g.x_curve.x_zoom");
    EXPECT_TRUE(h.handler.ReadCurveViewerConfig(
        view, Attributes({{"id", "g"}, {"orientation", text}, {"x_curve.y_zoom", "3"}}), "x_curve."));
    EXPECT_EQ(vertical, view.IsVertical());
    EXPECT_EQ(3.f, view.GetYConfig().GetZoom());
    EXPECT_EQ(1.f, view.GetXConfig().GetZoom());
    Objects::ICaptureParam* orientation = h.Find("g.x_curve.orientation");
    ASSERT_NE(nullptr, orientation);
    EXPECT_EQ(Objects::kParamTypeBoolean, orientation->GetInfo().GetType());
    // The row's default follows what the skin said, 1 for vertical and 0 otherwise.
    EXPECT_EQ(vertical ? 1.f : 0.f, orientation->GetInfo().GetDefaultValue());
    // No x_zoom attribute was given: naming the row is enough to have it made.
    ASSERT_NE(nullptr, h.Find("g.x_curve.x_zoom"));
  }
}

// Points is 0, wireframe 1, and anything else 2, which covers a wrong case as well as a missing
// attribute.
TEST(ViewerAttributes, DrawStylesAreReadFromDrawStyle) {
  EXPECT_EQ(0, CSkinUIElementsHandler::ReadDrawStyle(Attributes({{"draw_style", "points"}})));
  EXPECT_EQ(1, CSkinUIElementsHandler::ReadDrawStyle(Attributes({{"draw_style", "wireframe"}})));
  EXPECT_EQ(2, CSkinUIElementsHandler::ReadDrawStyle(Attributes({{"draw_style", "Points"}})));
  EXPECT_EQ(2, CSkinUIElementsHandler::ReadDrawStyle(Attributes({})));
}

}  // namespace
