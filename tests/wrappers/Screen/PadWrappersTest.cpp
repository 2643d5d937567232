/*
 * Tests the rows for the three pixel ranges of a scratch pad, first as numbers and then by their
 * effect on a mouse drag. SPad supplies the pad, its parameters and a frame window; the rows are
 * made on that pad and must go before it. The first test compares each write with the pad's own
 * getter, the second sends mouse messages and reads the parameters the pad has moved.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "DataModel/Wrappers/ScreenObjectWrappers.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/RecordingObjects.h"

namespace {

using DataModelTest::CEventRecorder;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::CRecordingParam;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::kScreenAxisX;
using Vexa::DataModel::kScreenAxisY;
using Vexa::DataModel::kScreenAxisZ;
using Vexa::DataModel::GUIWidgets::CParamScratchPad;
using Vexa::DataModel::Objects::kParamTypeFloat;
namespace Wrappers = Vexa::DataModel;
namespace Objects = Vexa::DataModel::Objects;

const float kTwoTo31 = 2147483648.f;

// A 120 x 80 pad on three parameters 0..1 at 0.5, shown in a frame.
struct SPad {
  // Members are initialised in the order of their declaration, so the parameters exist before the
  // pad takes their addresses.
  SPad()
      : x(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.f),
        y(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.f),
        z(kParamTypeFloat, 0.f, 1.f, 0.5f, 0.f),
        pad(new CParamScratchPad(&x, &y, &z)) {
    pad->SetSize(Vexa::Core::C2DSize(120, 80));
    frame.reset(new CFramedWidget(*pad, "scratch pad"));
  }
  // Taken down from the outside in: the frame refers to the pad, and the pad to the parameters.
  ~SPad() {
    frame.reset();
    pad.reset();
  }
  CRecordingParam x, y, z;
  std::unique_ptr<CParamScratchPad> pad;
  std::unique_ptr<CFramedWidget> frame;
};

TEST(PadWrappers, PixelRangesTruncateSaturateAndIgnoreNaN) {
  SPad s;
  const struct {
    Wrappers::EScreenAxis axis;
    const char* name;
    // A pointer to the pad's getter for this axis, which lets one loop check all three.
    int (CParamScratchPad::*read)() const;
  } rows[] = {{kScreenAxisX, "pad.x_pixel_range", &CParamScratchPad::GetXPixelRange},
              {kScreenAxisY, "pad.y_pixel_range", &CParamScratchPad::GetYPixelRange},
              {kScreenAxisZ, "pad.z_pixel_range", &CParamScratchPad::GetZPixelRange}};
  const struct {
    float written;
    // Ends with a plain 7, the value that must still be there after the NaN write.
    int stored;
  } writes[] = {{25.7f, 25}, {-0.9f, 0}, {kTwoTo31, INT_MAX}, {1e30f, INT_MAX}, {-1e30f, INT_MIN}, {7.f, 7}};
  for (const auto& r : rows) {
    std::unique_ptr<ICaptureParamWrapper> row(Wrappers::CreatePixelRangeWrapper(s.pad.get(), r.axis, r.name));
    ASSERT_TRUE(row) << r.name;
    const Objects::IConstParamInfo& info = row->GetInfo();
    EXPECT_STREQ(r.name, info.GetName());
    EXPECT_EQ(Objects::kParamTypeInteger, info.GetType());
    EXPECT_EQ(0.f, info.GetMin());
    EXPECT_EQ(kTwoTo31, info.GetMax());
    EXPECT_EQ(40.f, info.GetDefaultValue()) << r.name;
    CEventRecorder events;
    events.Listen(row->GetValueChangedEvent(), "v");
    for (const auto& w : writes) {
      row->SetValue(w.written);
      // The pad is dereferenced first because unique_ptr has no ->* operator.
      EXPECT_EQ(w.stored, ((*s.pad).*r.read)()) << r.name << " " << w.written;
      EXPECT_EQ(static_cast<float>(w.stored), row->GetValue()) << r.name << " " << w.written;
    }
    // Six writes, six notifications: truncated and saturated writes count like any other.
    EXPECT_EQ("v v v v v v", events.Log()) << r.name;
    row->SetValue(std::nanf(""));
    EXPECT_EQ(7, ((*s.pad).*r.read)()) << r.name;
    EXPECT_EQ("v v v v v v", events.Log()) << r.name;
  }
  EXPECT_EQ(nullptr, Wrappers::CreatePixelRangeWrapper(nullptr, kScreenAxisX, "pad.x_pixel_range"));
}

// A drag changes a parameter by distance / range of its 0..1 span, starting from 0.5. X gets 25 /
// 100 and Y gets 5 / 20, so both end at 0.75.
TEST(PadWrappers, AWrittenRangeIsTheDragDistanceThatCoversTheAxis) {
  SPad s;
  ASSERT_TRUE(s.frame->created);
  std::unique_ptr<ICaptureParamWrapper> xRange(
      Wrappers::CreatePixelRangeWrapper(s.pad.get(), kScreenAxisX, "pad.x_pixel_range"));
  std::unique_ptr<ICaptureParamWrapper> yRange(
      Wrappers::CreatePixelRangeWrapper(s.pad.get(), kScreenAxisY, "pad.y_pixel_range"));
  // Stored as 100. An untruncated 100.9 would leave X near 0.7478, outside the tolerance below.
  xRange->SetValue(100.9f);
  yRange->SetValue(20.f);
  CInputSender in(s.frame->Handle());
  in.Mouse(WM_LBUTTONDOWN, 60, 40, MK_LBUTTON);
  // Window coordinates grow downwards, so going from 40 to 35 is a move up, which raises Y.
  in.Drag(85, 35);
  in.Mouse(WM_LBUTTONUP, 85, 35);
  // 25 of 100 pixels right, 5 of 20 up.
  EXPECT_NEAR(0.75f, s.x.GetValue(), 1e-5f);
  EXPECT_NEAR(0.75f, s.y.GetValue(), 1e-5f);
}

}  // namespace
