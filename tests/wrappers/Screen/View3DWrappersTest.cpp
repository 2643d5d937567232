/*
 * Tests the rows for 3D objects and for the OpenGL view that shows them: opacity, visibility, draw
 * style, rotation, translation, axis ratios and the driver's texts. Rows on a surface need no
 * window, while most checks on the view use a fixture that first places it in a host widget.
 * Values go in through a row and are read from the object, or the other way round, with a
 * CEventRecorder logging who was notified. Transform rows also follow changes and drags made on
 * the view itself; ratio rows report only their own writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Wrappers/ScreenObjectWrappers.h"
#include "GUI/OpenGL/C3DCompositeObject.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "opengl/Support/GLViewTestSupport.h"

namespace {

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureStringWrapper;
using Vexa::DataModel::kScreenAxisX;
using Vexa::DataModel::kScreenAxisY;
using Vexa::DataModel::kScreenAxisZ;
using Vexa::DataModel::GUIWidgets::C3DColorSurface;
using Vexa::GUI::OpenGL::C3DCompositeObject;
using Vexa::GUI::OpenGL::COpenGLWidget;
using VexaTest::CTestViewer;
using VexaTest::PointParam;
using VexaTest::SViewHost;
namespace Wrappers = Vexa::DataModel;
namespace Objects = Vexa::DataModel::Objects;

const double kPi = 3.14159265358979323846;

// The surface is made visible and opaque before the rows exist, yet both defaults are 0 while
// GetValue gives 1. The default is thus not taken from the state of the node.
TEST(View3DWrappers, OpacityAndVisibleOfANodeDefaultToZeroAndWriteUnclamped) {
  C3DColorSurface surface(nullptr);
  surface.SetVisible(true);
  surface.SetOpacity(1.f);
  std::unique_ptr<ICaptureParamWrapper> opacity(Wrappers::CreateOpacityWrapper(&surface, "s.opacity"));
  std::unique_ptr<ICaptureParamWrapper> visible(Wrappers::CreateVisibleWrapper(&surface, "s.visible"));
  ASSERT_TRUE(opacity && visible);
  EXPECT_EQ(0.f, opacity->GetInfo().GetDefaultValue());
  EXPECT_EQ(Objects::kParamTypeFloat, opacity->GetInfo().GetType());
  EXPECT_EQ(1.f, opacity->GetInfo().GetMax());
  EXPECT_EQ(0.f, visible->GetInfo().GetDefaultValue());
  EXPECT_EQ(Objects::kParamTypeBoolean, visible->GetInfo().GetType());
  EXPECT_EQ("false", ToText(*visible->GetInfo().GetValueToText(), 0.f));
  EXPECT_EQ("true", ToText(*visible->GetInfo().GetValueToText(), 1.f));
  EXPECT_EQ(1.f, opacity->GetValue());
  EXPECT_EQ(1.f, visible->GetValue());

  CEventRecorder events;
  events.Listen(opacity->GetValueChangedEvent(), "o");
  events.Listen(visible->GetValueChangedEvent(), "v");
  opacity->SetValue(0.25f);
  EXPECT_EQ(0.25f, surface.GetOpacity());
  visible->SetValue(0.f);
  EXPECT_FALSE(surface.IsVisible());
  // Any non-zero value shows the node, so 0.4 counts as true.
  visible->SetValue(0.4f);
  EXPECT_TRUE(surface.IsVisible());
  // No event of the node is followed: other code's change is not seen.
  surface.SetOpacity(0.5f);
  // One opacity write and two visibility writes; the direct SetOpacity adds no fourth entry.
  EXPECT_EQ("o v v", events.Log());
  // The value is read from the node at each call, so it is current even though no event announced
  // it.
  EXPECT_EQ(0.5f, opacity->GetValue());
}

// The values start at 1, not 0, and the default is the upper one, solid. Truncation turns 1.9 into
// 1, so wireframe is chosen where rounding would give solid.
TEST(View3DWrappers, DrawStyleOffersWireframeAndSolidFromOne) {
  C3DColorSurface surface(nullptr);
  std::unique_ptr<ICaptureParamWrapper> style(Wrappers::CreateDrawStyleWrapper(&surface, "s.draw_style"));
  ASSERT_TRUE(style);
  const Objects::IConstParamInfo& info = style->GetInfo();
  EXPECT_EQ(Objects::kParamTypeInteger, info.GetType());
  EXPECT_EQ(1.f, info.GetMin());
  EXPECT_EQ(2.f, info.GetMax());
  EXPECT_EQ(2.f, info.GetDefaultValue());
  EXPECT_EQ("wireframe", ToText(*info.GetValueToText(), 1.f));
  EXPECT_EQ("solid", ToText(*info.GetValueToText(), 2.f));
  style->SetValue(1.9f);
  EXPECT_EQ(Vexa::DataModel::GUIWidgets::e3DWireframe, surface.GetDrawStyle());
  style->SetValue(2.f);
  EXPECT_EQ(Vexa::DataModel::GUIWidgets::e3DSolid, surface.GetDrawStyle());
}

// The view's nine numbers: what a write stores, what reads back, the range.
struct SViewRow {
  const char* name;
  std::function<ICaptureParamWrapper*(COpenGLWidget&)> make;
  // In the unit of the row, which is degrees for rotations.
  float written;
  // Reads the view directly, in the view's own unit.
  std::function<float(COpenGLWidget&)> stored;
  // The same quantity as the written value but in the view's unit: 90 degrees is expected as pi /
  // 2.
  float expectedStored;
  float minimum;
  float maximum;
  // True if the row is notified by the view's events, false if only by writes made through the
  // row.
  bool followsView;
};

class View3DWrappersOnView : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on a placed view.
  void SetUp() override {
    ASSERT_NE(nullptr, m_host.widget);
    ASSERT_TRUE(m_view.Place(*m_host.widget, 160, 120));
    // Fetched after Place, which puts the view in the host's window.
    m_window = m_view.GetHandle();
  }

  // Declared before the view, so that it is destroyed after it.
  SViewHost m_host;
  CTestViewer m_view{new C3DCompositeObject};
  HWND m_window = nullptr;
};

// Only the three rotations convert: -45 degrees is stored as -pi / 4 and 180 as pi. Translations
// and ratios are stored as written. The Z translation has a range of its own, -20 to 0, where X
// and Y have -10 to 10.
TEST_F(View3DWrappersOnView, RotationsAreDegreesStoredAsRadiansAndEveryRowKeepsItsRange) {
  const float halfPi = static_cast<float>(kPi / 2);
  const SViewRow rows[] = {
      {"view.transform.rx",
       [](COpenGLWidget& v) {
         return Wrappers::CreateRotationWrapper(&v, kScreenAxisX, "view.transform.rx");
       },
       90.f, [](COpenGLWidget& v) { return v.GetRotationRadians().x; }, halfPi, -180.f, 180.f, true},
      {"view.transform.ry",
       [](COpenGLWidget& v) {
         return Wrappers::CreateRotationWrapper(&v, kScreenAxisY, "view.transform.ry");
       },
       -45.f, [](COpenGLWidget& v) { return v.GetRotationRadians().y; }, -halfPi / 2, -180.f, 180.f, true},
      {"view.transform.rz",
       [](COpenGLWidget& v) {
         return Wrappers::CreateRotationWrapper(&v, kScreenAxisZ, "view.transform.rz");
       },
       180.f, [](COpenGLWidget& v) { return v.GetRotationRadians().z; }, 2 * halfPi, -180.f, 180.f, true},
      {"view.transform.tx",
       [](COpenGLWidget& v) {
         return Wrappers::CreateTranslationWrapper(&v, kScreenAxisX, "view.transform.tx");
       },
       2.5f, [](COpenGLWidget& v) { return v.GetTranslationX(); }, 2.5f, -10.f, 10.f, true},
      {"view.transform.ty",
       [](COpenGLWidget& v) {
         return Wrappers::CreateTranslationWrapper(&v, kScreenAxisY, "view.transform.ty");
       },
       -3.f, [](COpenGLWidget& v) { return v.GetTranslationY(); }, -3.f, -10.f, 10.f, true},
      {"view.transform.tz",
       [](COpenGLWidget& v) {
         return Wrappers::CreateTranslationWrapper(&v, kScreenAxisZ, "view.transform.tz");
       },
       -7.f, [](COpenGLWidget& v) { return v.GetTranslationZ(); }, -7.f, -20.f, 0.f, true},
      {"view.x_ratio",
       [](COpenGLWidget& v) { return Wrappers::CreateRatioWrapper(&v, kScreenAxisX, "view.x_ratio"); }, 0.5f,
       [](COpenGLWidget& v) { return v.GetXRatio(); }, 0.5f, 0.f, 1.f, false},
      {"view.y_ratio",
       [](COpenGLWidget& v) { return Wrappers::CreateRatioWrapper(&v, kScreenAxisY, "view.y_ratio"); }, 0.25f,
       [](COpenGLWidget& v) { return v.GetYRatio(); }, 0.25f, 0.f, 1.f, false},
      {"view.z_ratio",
       [](COpenGLWidget& v) { return Wrappers::CreateRatioWrapper(&v, kScreenAxisZ, "view.z_ratio"); }, 0.75f,
       [](COpenGLWidget& v) { return v.GetZRatio(); }, 0.75f, 0.f, 1.f, false},
  };
  for (const SViewRow& r : rows) {
    std::unique_ptr<ICaptureParamWrapper> row(r.make(m_view));
    ASSERT_TRUE(row) << r.name;
    const Objects::IConstParamInfo& info = row->GetInfo();
    EXPECT_STREQ(r.name, info.GetName());
    EXPECT_EQ(Objects::kParamTypeFloat, info.GetType()) << r.name;
    EXPECT_EQ(r.minimum, info.GetMin()) << r.name;
    EXPECT_EQ(r.maximum, info.GetMax()) << r.name;
    // Compared before anything is written through this row: its default is the value the view had
    // when the row was made.
    EXPECT_EQ(row->GetValue(), info.GetDefaultValue()) << r.name;
    CEventRecorder events;
    events.Listen(row->GetValueChangedEvent(), "v");
    row->SetValue(r.written);
    EXPECT_NEAR(r.expectedStored, r.stored(m_view), 1e-6) << r.name;
    // Looser than the check above, because a rotation goes from degrees to radians and back in
    // floats and loses a little on the way.
    EXPECT_NEAR(r.written, row->GetValue(), 1e-4) << r.name;
    EXPECT_EQ("v", events.Log()) << r.name;
    // The transform rows follow the view's events (an unchanged write fires
    // nothing, another writer is seen); the ratios only their own writes.
    events.Clear();
    // Writes the same value again to separate the two kinds of row: a transform row stays silent
    // as the view has not changed, a ratio row notifies anyway.
    row->SetValue(r.written);
    EXPECT_EQ(r.followsView ? "" : "v", events.Log()) << r.name;
    events.Clear();
    // Stands for a change by other code, as it does not go through the row.
    m_view.ResetView();
    EXPECT_EQ(r.followsView ? "v" : "", events.Log()) << r.name;
    // NaN must not reach the view, whichever row it is written to.
    row->SetValue(std::nanf(""));
    EXPECT_FALSE(std::isnan(r.stored(m_view))) << r.name;
  }
  EXPECT_EQ(nullptr, Wrappers::CreateRotationWrapper(nullptr, kScreenAxisX, "r"));
}

TEST_F(View3DWrappersOnView, ADragOnTheViewIsACaptureOfAllSixTransformRows) {
  std::vector<std::unique_ptr<ICaptureParamWrapper>> rows;
  // Fills the list in pairs, so the rotations of X, Y and Z stand at 0, 2 and 4 and the
  // translations at 1, 3 and 5. The checks below depend on that order.
  for (auto axis : {kScreenAxisX, kScreenAxisY, kScreenAxisZ}) {
    rows.emplace_back(Wrappers::CreateRotationWrapper(&m_view, axis, "r"));
    rows.emplace_back(Wrappers::CreateTranslationWrapper(&m_view, axis, "t"));
  }
  std::unique_ptr<ICaptureParamWrapper> ratio(Wrappers::CreateRatioWrapper(&m_view, kScreenAxisX, "x_ratio"));
  CEventRecorder events;
  for (size_t i = 0; i < rows.size(); ++i) {
    events.Listen(rows[i]->GetCaptureStartedEvent(), "s" + std::to_string(i));
    events.Listen(rows[i]->GetCaptureEndedEvent(), "e" + std::to_string(i));
  }
  // Both events share a label that no expected log contains, so a capture of the ratio row would
  // fail the comparison.
  events.Listen(ratio->GetCaptureStartedEvent(), "ratio");
  events.Listen(ratio->GetCaptureEndedEvent(), "ratio");

  // SendMessage returns only after the window has handled the message, so the log can be read
  // straight away.
  SendMessageA(m_window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(80, 60));
  // One button press starts a capture on all six rows, before the mouse has moved and whether or
  // not their values will change.
  EXPECT_EQ("s0 s1 s2 s3 s4 s5", events.Log());
  for (const auto& row : rows) EXPECT_TRUE(row->IsCaptured());
  // Drops the start entries, leaving only the ends to compare after the button is released.
  events.Clear();
  SendMessageA(m_window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(110, 60));
  SendMessageA(m_window, WM_LBUTTONUP, 0, PointParam(110, 60));
  EXPECT_EQ("e0 e1 e2 e3 e4 e5", events.Log());
  for (const auto& row : rows) EXPECT_FALSE(row->IsCaptured());
  // The drag turned the scene, which the rotation rows read in degrees.
  EXPECT_NE(0.f,
            std::fabs(rows[0]->GetValue()) + std::fabs(rows[2]->GetValue()) + std::fabs(rows[4]->GetValue()));
  // Index 2 is the rotation about Y, which the view's own getter gives in the same unit as the
  // row.
  EXPECT_NEAR(m_view.GetRotationY(), rows[2]->GetValue(), 1e-6);
}

// The rows are made once, before the view is placed, and asked again afterwards. They look the
// text up at each call and don't keep the empty one from the start.
TEST(View3DWrappers, TheGLTextsAreEmptyUntilTheViewMadeItsContext) {
  SViewHost host;
  CTestViewer view(nullptr);
  const Wrappers::EGLText texts[] = {Wrappers::kGLTextVendor, Wrappers::kGLTextRenderer,
                                     Wrappers::kGLTextVersion};
  const char* const names[] = {"view.vendor", "view.renderer", "view.version"};
  std::vector<std::unique_ptr<IConstCaptureStringWrapper>> rows;
  // The two arrays run in parallel, and the rows keep their order: vendor, renderer, version.
  for (int i = 0; i < 3; ++i) {
    rows.emplace_back(Wrappers::CreateGLTextWrapper(&view, texts[i], names[i]));
    ASSERT_TRUE(rows.back());
    EXPECT_STREQ(names[i], rows.back()->GetInfo().GetName());
    EXPECT_STREQ("", rows.back()->GetValue());
  }
  ASSERT_TRUE(view.Place(*host.widget, 64, 48));
  // Copied into strings, so the texts don't depend on what the rows return later.
  const std::string vendor = rows[0]->GetValue();
  const std::string renderer = rows[1]->GetValue();
  const std::string version = rows[2]->GetValue();
  // These checks expect Mesa with its llvmpipe software renderer; on another OpenGL driver they
  // fail.
  EXPECT_NE(std::string::npos, vendor.find("Mesa")) << vendor;
  EXPECT_NE(std::string::npos, renderer.find("llvmpipe")) << renderer;
  EXPECT_NE(std::string::npos, version.find("Mesa")) << version;
  // An OpenGL version text starts with its major number, hence the check for a digit from 1 to 9.
  EXPECT_TRUE(!version.empty() && version[0] >= '1' && version[0] <= '9') << version;
  // Disconnected, as the skin does before the view goes: the default "".
  for (auto& row : rows) row->Disconnect();
  EXPECT_STREQ("", rows[1]->GetValue());
  EXPECT_EQ(nullptr, Wrappers::CreateGLTextWrapper(nullptr, Wrappers::kGLTextVendor, "v"));
}

}  // namespace
