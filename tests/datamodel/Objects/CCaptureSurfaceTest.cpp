/*
 * Holds a function of two variables as a value, with a description for its axes. Setting stores a
 * clone and fires every time, even for an unchanged function.
 */
#include <gtest/gtest.h>

#include "DataModel/Objects/CCaptureSurface.h"
#include "Math/CConstant.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CCaptureSurface;
using Vexa::DataModel::Objects::CConstCaptureSurface;

namespace {

TEST(CCaptureSurfaceTest, NewSurfaceIsTheAverage) {
  const CCaptureSurface surface;
  EXPECT_EQ(0.4f, surface.GetValue().GetValue(0.2f, 0.6f));
  EXPECT_EQ(-1.f, surface.GetValue().GetValue(-3.f, 1.f));
  // Built with a null first argument, it gives the average as well: (1 + 3) / 2 = 2.
  const CConstCaptureSurface readOnly(nullptr, 0);
  EXPECT_EQ(2.f, readOnly.GetValue().GetValue(1.f, 3.f));
}

TEST(CCaptureSurfaceTest, StoresACloneAndNotifiesEverySet) {
  CCaptureSurface surface;
  CEventRecorder events;
  events.Listen(surface.GetValueChangedEvent(), "v");
  Vexa::Math::CConstantBinaryFunction source(2.f);
  surface.SetValue(source);
  source.SetValue(5.f);
  EXPECT_EQ(2.f, surface.GetValue().GetValue(0.f, 0.f));
  // The argument is the surface's own function, so the clone must be made before the old one is
  // released.
  surface.SetValue(surface.GetValue());
  EXPECT_EQ(2.f, surface.GetValue().GetValue(1.f, 1.f));
  EXPECT_EQ("v v", events.Log());
}

TEST(CCaptureSurfaceTest, AxisChangesReachTheDescriptionNotTheValue) {
  CCaptureSurface surface;
  CEventRecorder events;
  events.Listen(surface.GetValueChangedEvent(), "v");
  events.Listen(surface.GetInfo().GetInfoChangedEvent(), "i");
  surface.GetWritableInfo().GetWritableZInfo().SetUnit("dB");
  // An "i" without a "v": a new unit touches the description alone.
  EXPECT_EQ("i", events.Log());
  EXPECT_STREQ("dB", surface.GetInfo().GetZInfo().GetUnit());
}

}  // namespace
