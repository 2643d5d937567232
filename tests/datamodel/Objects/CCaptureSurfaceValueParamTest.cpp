/*
 * Derives a parameter from a surface read at the values of two other parameters. A change of an
 * input is passed on as a value change, and the derived parameter counts as captured as long as at
 * least one connected input is. Inputs can be swapped or removed at run time, which must neither
 * lose a listener still needed nor leave a gesture open.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "DataModel/Objects/CCaptureSurfaceValueParam.h"
#include "Math/SharedFunctions.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureSurface;
using Vexa::DataModel::Objects::CCaptureSurfaceValueParam;

namespace {

// Surface x * y with x at 2 and y at 5.
class CCaptureSurfaceValueParamTest : public ::testing::Test {
 protected:
  CCaptureSurfaceValueParamTest() {
    m_surface.SetValue(Vexa::Math::GetProductFunction());
    m_surface.GetWritableInfo().GetWritableZInfo().SetMax(4.f);
    m_surface.GetWritableInfo().GetWritableZInfo().SetDefaultValue(-1.f);
    Prepare(m_x, 0.f, 10.f, 2.f);
    Prepare(m_y, 0.f, 10.f, 5.f);
    m_value.reset(new CCaptureSurfaceValueParam(&m_surface, &m_x, &m_y));
    m_events.Listen(m_value->GetValueChangedEvent(), "v");
    m_events.Listen(m_value->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_value->GetCaptureEndedEvent(), "e");
  }

  CCaptureSurface m_surface;
  CCaptureParam m_x;
  CCaptureParam m_y;
  std::unique_ptr<CCaptureSurfaceValueParam> m_value;
  CEventRecorder m_events;
};

TEST_F(CCaptureSurfaceValueParamTest, ValueIsTheSurfaceAtXAndYUnclamped) {
  // 2 * 5 = 10 passes the Z maximum of 4 unchanged. Without a Y parameter the value is the Z
  // default, -1.
  EXPECT_EQ(10.f, m_value->GetValue());
  EXPECT_EQ(4.f, m_value->GetInfo().GetMax());
  m_y.SetValue(1.f);
  m_x.SetValue(3.f);
  EXPECT_EQ("v v", m_events.Log());
  EXPECT_EQ(3.f, m_value->GetValue());
  m_value->SetYParam(nullptr);
  EXPECT_EQ(-1.f, m_value->GetValue());
}

TEST_F(CCaptureSurfaceValueParamTest, SameParameterAsXAndYStaysHeardWhenOneSideLeaves) {
  m_value->SetYParam(&m_x);
  EXPECT_EQ(4.f, m_value->GetValue());
  // X now reads m_y while Y still reads m_x, so dropping m_x as X must keep it heard as Y: 5 * 3 =
  // 15.
  m_value->SetXParam(&m_y);
  m_events.Clear();
  m_x.SetValue(3.f);
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(15.f, m_value->GetValue());
}

TEST_F(CCaptureSurfaceValueParamTest, GestureSpansTheInputsAndEndsWhenTheLastCapturedInputLeaves) {
  m_x.StartCapture();
  m_surface.StartCapture();
  // m_x is still captured, so losing the surface ends nothing; Disconnect then takes the last
  // captured inputs and fires the single end.
  m_value->SetSurface(nullptr);
  EXPECT_EQ("s", m_events.Log());
  m_y.StartCapture();
  m_value->Disconnect();
  EXPECT_EQ("s e", m_events.Log());
  EXPECT_FALSE(m_value->IsCaptured());
  m_x.StopCapture();
  m_y.StopCapture();
  EXPECT_EQ("s e", m_events.Log());
}

}  // namespace
