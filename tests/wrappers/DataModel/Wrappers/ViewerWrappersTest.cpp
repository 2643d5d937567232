/*
 * Checks the factories that turn properties of viewers, controls and their configuration into
 * parameter rows with a name, type, range and default. Each test builds the model object first,
 * creates the wrapper on it, then changes one side and reads the other. Values of a control or
 * meter are normalized to 0..1, whereas the underlying parameter keeps its own range. The model
 * object must be in its intended state before the factory runs, because the row's default is
 * expected to equal the value held at that moment.
 */
#include "DataModel/Wrappers/ViewerWrappers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CParamInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"

namespace {

using DataModelTest::CEventRecorder;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
using Vexa::DataModel::Controls::CParamControl;
using Vexa::DataModel::Controls::CParamViewer;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CParamInfo;
namespace Objects = Vexa::DataModel::Objects;
namespace Wrappers = Vexa::DataModel;

// A float parameter 0..200 at 50.
void MakeGain(CCaptureParam& param) {
  // At 50 of 0..200 the normalized value is 0.25, the number the control test expects as its
  // default.
  param.GetWritableInfo() = CParamInfo("gain", 0.f, Objects::kParamTypeFloat, 200.f, 50.f);
  param.SetValue(50.f);
}

// What a row's info should report. The default is also compared with the wrapper's current value,
// since the two must agree right after creation.
struct SInfoCase {
  const char* name;
  int type;
  float minimum;
  float maximum;
  float defaultValue;
};

TEST(ViewerWrappers, ConfigurationRowsCarryTheSkinsRangesAndTheirCurrentValues) {
  CParamInfo integer("steps", 0.f, Objects::kParamTypeInteger, 8.f, 0.f);
  CParamViewerConfig config(integer);
  // Zoom and offset are set before the wrappers exist so that 3 and 0.25 become the expected
  // defaults.
  config.SetZoom(3.f);
  config.SetOffset(0.25f);
  std::unique_ptr<ICaptureParamWrapper> count(
      Wrappers::CreatePositionsCountWrapper(&config, "k.positions_count"));
  // The last argument is the upper end of the zoom range; the lower end is 1.
  std::unique_ptr<ICaptureParamWrapper> zoom(Wrappers::CreateZoomWrapper(&config, "k.zoom", 16.f));
  std::unique_ptr<ICaptureParamWrapper> offset(Wrappers::CreateOffsetWrapper(&config, "k.offset"));
  const struct {
    ICaptureParamWrapper* wrapper;
    SInfoCase expected;
  } rows[] = {
      // The natural count of 0..8 is 9, yet the range stays 0..1.
      {count.get(), {"k.positions_count", Objects::kParamTypeInteger, 0.f, 1.f, 9.f}},
      {zoom.get(), {"k.zoom", Objects::kParamTypeFloat, 1.f, 16.f, 3.f}},
      {offset.get(), {"k.offset", Objects::kParamTypeFloat, 0.f, 1.f, 0.25f}},
  };
  for (const auto& row : rows) {
    // Adds the row name to any failure inside the loop, which would otherwise look the same for
    // all three rows.
    SCOPED_TRACE(row.expected.name);
    ASSERT_NE(nullptr, row.wrapper);
    const Objects::IConstParamInfo& info = row.wrapper->GetInfo();
    EXPECT_STREQ(row.expected.name, info.GetName());
    EXPECT_EQ(row.expected.type, info.GetType());
    EXPECT_EQ(row.expected.minimum, info.GetMin());
    EXPECT_EQ(row.expected.maximum, info.GetMax());
    EXPECT_EQ(row.expected.defaultValue, info.GetDefaultValue());
    EXPECT_EQ(row.expected.defaultValue, row.wrapper->GetValue());
  }
  // A missing configuration gives no wrapper at all, so callers have to be ready for null.
  EXPECT_EQ(nullptr, Wrappers::CreateZoomWrapper(nullptr, "x.zoom", 10.f));
}

// Zoom and offset relay the configuration's events, so a change from either side is reported. The
// count reads the live value but hears of no outside change.
TEST(ViewerWrappers, ZoomAndOffsetFollowTheConfigurationWhileTheCountSeesOnlyItsOwnWrites) {
  CParamInfo integer("steps", 0.f, Objects::kParamTypeInteger, 8.f, 0.f);
  CParamViewerConfig config(integer);
  std::unique_ptr<ICaptureParamWrapper> count(
      Wrappers::CreatePositionsCountWrapper(&config, "k.positions_count"));
  std::unique_ptr<ICaptureParamWrapper> zoom(Wrappers::CreateZoomWrapper(&config, "k.zoom", 10.f));
  std::unique_ptr<ICaptureParamWrapper> offset(Wrappers::CreateOffsetWrapper(&config, "k.offset"));
  CEventRecorder events;
  events.Listen(count->GetValueChangedEvent(), "count");
  events.Listen(zoom->GetValueChangedEvent(), "zoom");
  events.Listen(offset->GetValueChangedEvent(), "offset");

  config.SetZoom(2.f);
  config.SetOffset(0.5f);
  // The row will read 3 afterwards, yet no event tells its listeners, so a view showing the count
  // would have to read it again by itself.
  config.SetPositionsCount(3);
  EXPECT_EQ("zoom offset", events.Log()) << "the count row has no event source";
  EXPECT_EQ(2.f, zoom->GetValue());
  EXPECT_EQ(0.5f, offset->GetValue());
  EXPECT_EQ(3.f, count->GetValue());

  // Without a source the wrapper reports this write itself. The zoom write below is reported once,
  // through the configuration, and not a second time by the wrapper.
  count->SetValue(5.f);
  zoom->SetValue(4.f);
  EXPECT_EQ(5, config.GetPositionsCount());
  EXPECT_EQ(4.f, config.GetZoom());
  // The log accumulates: the first two entries come from the direct changes above, the last two
  // from the writes through the wrappers.
  EXPECT_EQ("zoom offset count zoom", events.Log());
}

TEST(ViewerWrappers, AControlsValueIsTypeOneAndWritesAndCapturesTheParameter) {
  CCaptureParam gain;
  MakeGain(gain);
  // Declared after the parameter and before the wrapper, so destruction runs wrapper, control,
  // parameter and nothing outlives what it points to.
  CParamControl control(&gain);
  std::unique_ptr<ICaptureParamWrapper> value(Wrappers::CreateControlValueWrapper(&control, "k.value"));
  ASSERT_NE(nullptr, value);
  // The type is integer although the row carries fractions such as 0.25, so code must not round a
  // value on the strength of this type.
  EXPECT_EQ(Objects::kParamTypeInteger, value->GetInfo().GetType());
  EXPECT_EQ(0.f, value->GetInfo().GetMin());
  EXPECT_EQ(1.f, value->GetInfo().GetMax());
  // 50 of 0..200 is 0.25.
  EXPECT_FLOAT_EQ(0.25f, value->GetInfo().GetDefaultValue());

  CEventRecorder events;
  events.Listen(value->GetValueChangedEvent(), "v");
  events.Listen(value->GetCaptureStartedEvent(), "start");
  events.Listen(value->GetCaptureEndedEvent(), "end");
  value->StartCapture();
  EXPECT_TRUE(control.GetParamCapture().IsCaptured()) << "the control's own gesture runs";
  // 0.75 of 0..200 is 150, which the parameter must hold after the gesture.
  value->SetValue(0.75f);
  value->StopCapture();
  EXPECT_FALSE(control.GetParamCapture().IsCaptured());
  // The value passes unchanged: type 1 only changes how it is shown.
  EXPECT_FLOAT_EQ(150.f, gain.GetValue());
  EXPECT_FLOAT_EQ(0.75f, value->GetValue());
  const std::string log = events.Log();
  // One event per step: the control's gesture and value events are relayed without the wrapper
  // adding its own.
  EXPECT_EQ("start v end", log);

  // A write to the parameter itself, outside any gesture: 100 of 200 reads as 0.5.
  gain.SetValue(100.f);
  EXPECT_FLOAT_EQ(0.5f, value->GetValue()) << "follows the parameter through the control";
}

// The factory returns the const interface, so the row offers no write. In contrast to the
// control's value its type is float.
TEST(ViewerWrappers, AMetersValueIsAReadOnlyFloatThatFollowsTheParameter) {
  CCaptureParam gain;
  MakeGain(gain);
  CParamViewer meter(&gain);
  std::unique_ptr<IConstCaptureParamWrapper> value(Wrappers::CreateMeterValueWrapper(&meter, "m.value"));
  ASSERT_NE(nullptr, value);
  EXPECT_EQ(Objects::kParamTypeFloat, value->GetInfo().GetType());
  EXPECT_EQ(1.f, value->GetInfo().GetMax());
  CEventRecorder events;
  events.Listen(value->GetValueChangedEvent(), "v");
  // Moves the parameter to the top of its range, so the meter must read 200 / 200 = 1 and report
  // once.
  gain.SetValue(200.f);
  EXPECT_EQ("v", events.Log());
  EXPECT_FLOAT_EQ(1.f, value->GetValue());
}

TEST(ViewerWrappers, OrientationIsASwitchNamedHorizontalAndVertical) {
  // Orientation needs no curve, so the viewer is built on a null one. Vertical is set before the
  // wrapper is created and becomes the default of 1.
  Vexa::DataModel::Controls::CCurveViewer view(nullptr);
  view.SetVertical(true);
  std::unique_ptr<ICaptureParamWrapper> orientation(
      Wrappers::CreateOrientationWrapper(&view, "g.orientation"));
  ASSERT_NE(nullptr, orientation);
  EXPECT_EQ(Objects::kParamTypeBoolean, orientation->GetInfo().GetType());
  EXPECT_EQ(1.f, orientation->GetInfo().GetDefaultValue());
  ASSERT_NE(nullptr, orientation->GetInfo().GetValueToText());
  // The converter is asked directly for both states, so the texts are checked without switching
  // the view.
  EXPECT_EQ("horizontal", DataModelTest::ToText(*orientation->GetInfo().GetValueToText(), 0.f));
  EXPECT_EQ("vertical", DataModelTest::ToText(*orientation->GetInfo().GetValueToText(), 1.f));
  // Zero is horizontal, so writing it through the row must clear the viewer's vertical flag.
  orientation->SetValue(0.f);
  EXPECT_FALSE(view.IsVertical());
}

}  // namespace
