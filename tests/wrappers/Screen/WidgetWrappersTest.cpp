// The rows of a knob (its ".value" and its configuration) and a light
// widget's "mouse_over", on widgets shown in a frame window and driven by
// real mouse messages.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Wrappers/ViewerWrappers.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/RecordingObjects.h"

namespace {

using DataModelTest::CEventRecorder;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::CRecordingParam;
using GUIWidgetsTest::FrameOfPixel;
using GUIWidgetsTest::IsFramePixel;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
using Vexa::DataModel::GUIWidgets::CGUIImageParamKnob;
using Vexa::DataModel::Objects::kParamTypeFloat;
namespace Objects = Vexa::DataModel::Objects;
namespace Wrappers = Vexa::DataModel;

constexpr int kSide = 24;
constexpr int kCentre = kSide / 2;

// An 11-frame knob (frame f is a colour that names it) on a recording float
// parameter 0..1 at 0, shown in a frame window.
struct SKnob {
  SKnob() : param(kParamTypeFloat, 0.f, 1.f, 0.f, 0.f), knob(&param) {
    knob.GetKnobGraphics().SetImagesCount(11);
    GUIWidgetsTest::FillKnobStrips(knob.GetKnobGraphics(), 11, kSide, kSide);
    frame.reset(new CFramedWidget(knob, "knob"));
    input.reset(new CInputSender(frame->Handle()));
  }
  // The frame the knob's window shows, by the pixel at its centre; -1 when
  // that pixel is no frame's.
  int ShownFrame() {
    const std::vector<uint32_t> pixels = frame->Capture();
    if (pixels.empty()) return -1;
    const uint32_t pixel = pixels[static_cast<size_t>(kCentre * frame->width + kCentre)];
    return IsFramePixel(pixel) ? FrameOfPixel(pixel) : -1;
  }

  CRecordingParam param;
  CGUIImageParamKnob knob;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

TEST(WidgetWrappers, AKnobsValueWrittenThroughItsRowShowsTheFrameOfThatValue) {
  SKnob k;
  ASSERT_TRUE(k.frame->created);
  std::unique_ptr<ICaptureParamWrapper> value(
      Wrappers::CreateControlValueWrapper(&k.knob.GetControl(), "knob.value"));
  ASSERT_TRUE(value);
  CEventRecorder events;
  events.Listen(value->GetValueChangedEvent(), "v");
  ASSERT_EQ(0, k.ShownFrame());
  const struct {
    float written;
    int frame;
  } writes[] = {{0.5f, 5}, {1.f, 10}, {0.3f, 3}, {0.f, 0}};
  for (const auto& w : writes) {
    value->SetValue(w.written);
    EXPECT_FLOAT_EQ(w.written, k.param.GetValue()) << w.written;
    EXPECT_FLOAT_EQ(w.written, value->GetValue()) << "type 1 shows two positions but passes the value on";
    EXPECT_EQ(w.frame, k.ShownFrame()) << w.written;
  }
  EXPECT_EQ("v v v v", events.Log());
  value->SetValue(0.5f);
  const std::string png = k.frame->Screenshot("knob-value-row-0.5");
  std::printf("screenshot: %s\n", png.c_str());
}

TEST(WidgetWrappers, AKnobsValueRowSeesADragAsOneCaptureWithItsWritesInside) {
  SKnob k;
  ASSERT_TRUE(k.frame->created);
  std::unique_ptr<ICaptureParamWrapper> value(
      Wrappers::CreateControlValueWrapper(&k.knob.GetControl(), "knob.value"));
  ASSERT_TRUE(value);
  CEventRecorder events;
  events.Listen(value->GetCaptureStartedEvent(), "start");
  events.Listen(value->GetCaptureEndedEvent(), "end");
  events.Listen(value->GetValueChangedEvent(), "v",
                [&] { EXPECT_TRUE(value->IsCaptured()) << "a write of the drag outside its capture"; });
  // Up by 30 of the knob's 60-pixel range, then 30 more.
  k.input->Mouse(WM_LBUTTONDOWN, kCentre, kCentre, MK_LBUTTON);
  EXPECT_EQ("start", events.Log());
  EXPECT_TRUE(value->IsCaptured());
  k.input->Drag(kCentre, kCentre - 30);
  EXPECT_FLOAT_EQ(0.5f, value->GetValue());
  k.input->Drag(kCentre, kCentre - 60);
  k.input->Mouse(WM_LBUTTONUP, kCentre, kCentre - 60);
  EXPECT_EQ("start v v end", events.Log());
  EXPECT_FALSE(value->IsCaptured());
  EXPECT_FLOAT_EQ(1.f, value->GetValue());
  EXPECT_EQ(10, k.ShownFrame());
  EXPECT_EQ(1, k.param.starts);
  EXPECT_EQ(1, k.param.stops);
}

TEST(WidgetWrappers, AKnobsConfigurationRowsMoveItsShownFrameAndKeepTheSkinsRanges) {
  SKnob k;
  ASSERT_TRUE(k.frame->created);
  k.param.SetValue(0.5f);
  Vexa::DataModel::Controls::CParamControl& control = k.knob.GetControl();
  std::unique_ptr<ICaptureParamWrapper> zoom(Wrappers::CreateZoomWrapper(&control, "knob.zoom", 10.f));
  std::unique_ptr<ICaptureParamWrapper> offset(Wrappers::CreateOffsetWrapper(&control, "knob.offset"));
  std::unique_ptr<ICaptureParamWrapper> count(
      Wrappers::CreatePositionsCountWrapper(&control, "knob.positions_count"));
  ASSERT_TRUE(zoom && offset && count);
  EXPECT_EQ(10.f, zoom->GetInfo().GetMax());
  EXPECT_EQ(1.f, zoom->GetInfo().GetMin());
  // The knob holds 11 positions; the row's range stays 0..1.
  EXPECT_EQ(11.f, count->GetValue());
  EXPECT_EQ(0.f, count->GetInfo().GetMin());
  EXPECT_EQ(1.f, count->GetInfo().GetMax());
  CEventRecorder events;
  events.Listen(zoom->GetValueChangedEvent(), "zoom");
  events.Listen(offset->GetValueChangedEvent(), "offset");
  events.Listen(count->GetValueChangedEvent(), "count");
  ASSERT_EQ(5, k.ShownFrame());
  // Zoom 2 shows half the range: 0.5 maps to 2 x 0.5 - (2 - 1) x offset.
  const struct {
    ICaptureParamWrapper* row;
    float written;
    int frame;
    const char* log;
  } steps[] = {{zoom.get(), 2.f, 10, "zoom"},
               {offset.get(), 1.f, 0, "offset"},
               {offset.get(), 0.5f, 5, "offset"},
               {zoom.get(), 1.f, 5, "zoom"}};
  for (const auto& s : steps) {
    events.Clear();
    s.row->SetValue(s.written);
    EXPECT_FLOAT_EQ(s.written, s.row->GetValue()) << s.row->GetInfo().GetName() << " " << s.written;
    EXPECT_EQ(s.frame, k.ShownFrame()) << s.row->GetInfo().GetName() << " " << s.written;
    EXPECT_EQ(s.log, events.Log()) << s.row->GetInfo().GetName() << " " << s.written;
  }
  // The configuration zoomed by other code: the zoom row follows it.
  events.Clear();
  control.SetZoom(4.f);
  EXPECT_EQ("zoom", events.Log());
  EXPECT_EQ(4.f, zoom->GetValue());
  // The count row writes through, unclamped by its 0..1.
  count->SetValue(3.f);
  EXPECT_EQ(3, control.GetPositionsCount());
}

// "mouse_over" as the SKIN builder makes it for every widget with an id.
std::unique_ptr<IConstCaptureParamWrapper> MouseOverRow(Vexa::GUI::IWidgetBase& widget) {
  return std::unique_ptr<IConstCaptureParamWrapper>(Wrappers::CreateConstCaptureValueWrapper(
      &widget, Objects::CParamInfo("w.mouse_over", 0.f, Objects::kParamTypeBoolean, 1.f, 0.f),
      &Vexa::GUI::IWidgetBase::IsMouseOver, &widget.GetMouseOverChangedEvent()));
}

TEST(WidgetWrappers, MouseOverFollowsRealMouseMessagesAndNotifiesEachTimeWithoutAWrite) {
  // A 40 x 30 widget at (20, 20) of a 100 x 80 root, in a frame window.
  VexaTest::CTestLight root(0xFFFFFF, Vexa::Core::C2DRectangle(0, 0, 100, 80), false);
  VexaTest::CTestLight widget(0xFF0000, Vexa::Core::C2DRectangle(20, 20, 40, 30));
  root.AddChild(widget, false);
  {
    CFramedWidget frame(root, "mouse over");
    ASSERT_TRUE(frame.created);
    std::unique_ptr<IConstCaptureParamWrapper> over = MouseOverRow(widget);
    ASSERT_TRUE(over);
    EXPECT_EQ(0.f, over->GetInfo().GetDefaultValue());
    // Each notification notes the value the row reads inside it.
    std::string values;
    CEventRecorder seen;
    seen.Listen(over->GetValueChangedEvent(), "v", [&] {
      values += over->GetValue() == 1.f ? "1" : over->GetValue() == 0.f ? "0" : "?";
    });
    CInputSender input(frame.Handle());
    const struct {
      UINT message;
      int x, y;
      const char* values;  // every notification so far, with the value it showed
    } steps[] = {
        {WM_MOUSEMOVE, 5, 5, ""},         // on the root only
        {WM_MOUSEMOVE, 30, 30, "1"},      // enters the widget
        {WM_MOUSEMOVE, 35, 32, "1"},      // moves inside: no change, no notification
        {WM_MOUSEMOVE, 80, 70, "10"},     // back to the root
        {WM_MOUSEMOVE, 25, 25, "101"},    // in again
        {WM_MOUSELEAVE, 0, 0, "1010"},    // leaves the window
        {WM_MOUSEMOVE, 40, 40, "10101"},  // and comes back
        {WM_MOUSELEAVE, 0, 0, "101010"},
    };
    for (const auto& s : steps) {
      input.Mouse(s.message, s.x, s.y);
      EXPECT_EQ(s.values, values) << "after " << (s.message == WM_MOUSELEAVE ? "leave" : "move to ") << s.x
                                  << "," << s.y;
      EXPECT_EQ(widget.IsMouseOver() ? 1.f : 0.f, over->GetValue());
    }
  }
  root.RemoveAllChildren();
}

}  // namespace
