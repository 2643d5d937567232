/*
 * Evaluates curves and surfaces through viewers that map normalized positions over configurable
 * axes, and checks which events reach a viewer's listeners. The event tests share one table
 * runner: each row acts on a fresh viewer, and the recorder's log must match the row's letters in
 * order. The other tests cover moving a viewer to another object and what it holds when given
 * null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "widgets/Support/ControlsTestSupport.h"

using ControlsTest::CEventRecorder;
using DataModelTest::CTrackedFunction;
using Vexa::DataModel::Controls::CCurveViewer;
using Vexa::DataModel::Controls::CSurfaceViewer;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CCaptureSurface;

namespace {

// y = x over 0..1 on both axes.
void MakeUnitAxes(CCaptureCurve& curve) {
  curve.GetWritableInfo().GetWritableXInfo().SetMax(1.f);
  curve.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
}

// The z axis needs its maximum as well, because a surface's result is normalized over z.
void MakeUnitAxes(CCaptureSurface& surface) {
  surface.GetWritableInfo().GetWritableXInfo().SetMax(1.f);
  surface.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
  surface.GetWritableInfo().GetWritableZInfo().SetMax(1.f);
}

// One row of a viewer's wiring table: an action on a fresh viewer over a
// fresh object with unit axes (other: a second object to bind), and the
// events it fires in order: c changed, k config changed, z zoom changed,
// s and e capture started and ended.
template <class Viewer, class Object>
struct TWiringCase {
  const char* what;
  std::function<void(Viewer&, Object&, Object& other)> action;
  const char* events;
};

// Runs every row; after, if given, checks more on the viewer of each row.
template <class Viewer, class Object, size_t N>
void ExpectWiring(
    const TWiringCase<Viewer, Object> (&cases)[N],
    const std::function<void(const TWiringCase<Viewer, Object>&, Viewer&, Object& other)>& after = {}) {
  // Everything is built anew for each row, so no setting or listener carries over from the row
  // before.
  for (const TWiringCase<Viewer, Object>& test : cases) {
    // Both objects are declared before the viewer and so outlive it. Only this one gets unit axes;
    // other keeps its default description.
    Object object;
    Object other;
    MakeUnitAxes(object);
    Viewer viewer(&object);
    CEventRecorder events;
    // Listening begins once the viewer is built, so events fired during construction stay out of
    // the log.
    events.Listen(viewer.GetChangedEvent(), "c");
    events.Listen(viewer.GetConfigChangedEvent(), "k");
    events.Listen(viewer.GetZoomChangedEvent(), "z");
    events.Listen(viewer.GetCaptureStartedEvent(), "s");
    events.Listen(viewer.GetCaptureEndedEvent(), "e");
    test.action(viewer, object, other);
    EXPECT_EQ(test.events, events.Log()) << test.what;
    // Calling an empty std::function would throw, so rows without an extra check skip it.
    if (after) after(test, viewer, other);
  }
}

// With the curve's default value the result equals x, so 0.25 gives 0.25, and reversing y turns it
// into 1 - 0.25 = 0.75.
TEST(CCurveViewerTest, EvaluateNormalizedMapsThroughBothAxes) {
  CCaptureCurve curve;
  MakeUnitAxes(curve);
  CCurveViewer viewer(&curve);
  EXPECT_FLOAT_EQ(0.25f, viewer.EvaluateNormalized(0.25f, true));
  viewer.GetYConfig().SetReverse(true);
  EXPECT_FLOAT_EQ(0.75f, viewer.EvaluateNormalized(0.25f, true));
  viewer.GetYConfig().SetReverse(false);

  // Quantized x: 3 positions put 0.3 at 0.5.
  viewer.GetXConfig().SetPositionsCount(3);
  EXPECT_FLOAT_EQ(0.5f, viewer.EvaluateNormalized(0.3f, true));

  // The value 2 lies above the y maximum of 1. Passing true holds the result to 1, passing false
  // lets 2 through.
  curve.SetValue(CTrackedFunction(2.f));
  EXPECT_FLOAT_EQ(1.f, viewer.EvaluateNormalized(0.5f, true));
  EXPECT_FLOAT_EQ(2.f, viewer.EvaluateNormalized(0.5f, false));
}

TEST(CCurveViewerTest, EventsFollowTheWiringTable) {
  // A zoom change fires its own event first, then config changed, then changed. Setting the
  // orientation the viewer already has fires nothing.
  const TWiringCase<CCurveViewer, CCaptureCurve> cases[] = {
      {"curve value",
       [](CCurveViewer&, CCaptureCurve& c, CCaptureCurve&) { c.SetValue(CTrackedFunction(1.f)); }, "c"},
      {"curve capture",
       [](CCurveViewer&, CCaptureCurve& c, CCaptureCurve&) {
         // Capturing changes neither value nor configuration, so no c follows.
         c.StartCapture();
         c.StopCapture();
       },
       "s e"},
      {"x zoom", [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve&) { v.GetXConfig().SetZoom(2.f); },
       "z k c"},
      {"y reverse", [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve&) { v.GetYConfig().SetReverse(true); },
       "k c"},
      {"x axis description",
       [](CCurveViewer&, CCaptureCurve& c, CCaptureCurve&) {
         // The change is made on the curve, not the viewer, and still arrives as a configuration
         // change.
         c.GetWritableInfo().GetWritableXInfo().SetMax(5.f);
       },
       "k c"},
      {"vertical", [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve&) { v.SetVertical(true); }, "k c"},
      {"same orientation", [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve&) { v.SetVertical(false); }, ""},
      {"update", [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve&) { v.Update(); }, "c"},
      {"re-binding: one per axis, one at the end",
       [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve& other) { v.Connect(&other); }, "k c k c c"},
      {"reset counts in axis order",
       [](CCurveViewer& v, CCaptureCurve&, CCaptureCurve&) {
         // The two sets account for the first two pairs of k c, the reset for the last two, one
         // for each axis.
         v.GetXConfig().SetPositionsCount(5);
         v.GetYConfig().SetPositionsCount(3);
         v.ResetPositionsCounts();
       },
       "k c k c k c k c"},
  };
  ExpectWiring(cases);
}

// After Connect the old curve must be silent and the new one must drive the viewer.
TEST(CCurveViewerTest, RebindingMovesTheListenersToTheNewCurve) {
  CCaptureCurve first;
  CCaptureCurve second;
  // A maximum of 4 tells the two curves apart: position 0.5 reads as 2 only through the second
  // curve's axis.
  second.GetWritableInfo().GetWritableXInfo().SetMax(4.f);
  CCurveViewer viewer(&first);
  viewer.Connect(&second);
  EXPECT_EQ(&second, &viewer.GetCurve());
  EXPECT_FLOAT_EQ(2.f, viewer.GetXConfigConst().NormalizedToValue(0.5f));
  EXPECT_EQ(-1, viewer.GetXConfigConst().GetPositionsCount());

  // Attached after Connect, so the events of the re-binding itself are not in this log.
  CEventRecorder events;
  events.Listen(viewer.GetChangedEvent(), "c");
  // A value, an axis and a capture change on the old curve cover the three kinds of listener that
  // have to move.
  first.SetValue(CTrackedFunction(1.f));
  first.GetWritableInfo().GetWritableXInfo().SetMax(9.f);
  first.StartCapture();
  EXPECT_FALSE(viewer.IsCaptured());
  EXPECT_EQ("", events.Log());
  second.StartCapture();
  EXPECT_TRUE(viewer.IsCaptured());
  second.SetValue(CTrackedFunction(1.f));
  EXPECT_EQ("c", events.Log());

  // In a debug build the call runs in a child process that must die with this message. In a
  // release build it runs right here, so the next check shows that a null leaves the binding
  // alone.
  EXPECT_DEBUG_DEATH(viewer.Connect(nullptr), "never to null");
  EXPECT_EQ(&second, &viewer.GetCurve());
}

TEST(CCurveViewerTest, NullCurveBindsThePlaceholder) {
  CCurveViewer viewer(nullptr);
  EXPECT_EQ(&Vexa::DataModel::Controls::GetPlaceholderCurve(), &viewer.GetCurve());
  EXPECT_FLOAT_EQ(0.f, viewer.EvaluateNormalized(0.5f, true));
  EXPECT_FALSE(viewer.IsCaptured());
}

// The default surface gives the mean of x and y: (0.2 + 0.6) / 2 = 0.4. Reversed z gives 1 - 0.4 =
// 0.6. Reversed y reads 0.6 as 0.4, so the mean becomes 0.3.
TEST(CSurfaceViewerTest, EvaluateNormalizedMapsThroughTheThreeAxes) {
  CCaptureSurface surface;
  MakeUnitAxes(surface);
  CSurfaceViewer viewer(&surface);
  EXPECT_FLOAT_EQ(0.4f, viewer.EvaluateNormalized(0.2f, 0.6f, true));
  viewer.GetZConfig().SetReverse(true);
  EXPECT_FLOAT_EQ(0.6f, viewer.EvaluateNormalized(0.2f, 0.6f, true));
  viewer.GetZConfig().SetReverse(false);
  viewer.GetYConfig().SetReverse(true);
  EXPECT_FLOAT_EQ(0.3f, viewer.EvaluateNormalized(0.2f, 0.6f, true));
}

// Re-binding a surface gives one pair for each of the three axes and, unlike a curve, no further c
// at the end.
TEST(CSurfaceViewerTest, EventsFollowTheWiringTable) {
  const TWiringCase<CSurfaceViewer, CCaptureSurface> cases[] = {
      {"surface capture",
       [](CSurfaceViewer&, CCaptureSurface& s, CCaptureSurface&) {
         s.StartCapture();
         s.StopCapture();
       },
       "s e"},
      {"z zoom", [](CSurfaceViewer& v, CCaptureSurface&, CCaptureSurface&) { v.GetZConfig().SetZoom(2.f); },
       "z k c"},
      {"x offset",
       [](CSurfaceViewer& v, CCaptureSurface&, CCaptureSurface&) { v.GetXConfig().SetOffset(1.f); }, "k c"},
      {"re-binding: one per axis",
       [](CSurfaceViewer& v, CCaptureSurface&, CCaptureSurface& other) { v.Connect(&other); }, "k c k c k c"},
      {"reset counts in axis order",
       [](CSurfaceViewer& v, CCaptureSurface&, CCaptureSurface&) {
         // Only z and x get a count. The reset adds two pairs, not three, so the untouched y axis
         // stays silent.
         v.GetZConfig().SetPositionsCount(4);
         v.GetXConfig().SetPositionsCount(4);
         v.ResetPositionsCounts();
       },
       "k c k c k c k c"},
  };
  // The types are spelled out because they cannot be deduced from a lambda passed as a
  // std::function.
  ExpectWiring<CSurfaceViewer, CCaptureSurface>(
      cases, [](const TWiringCase<CSurfaceViewer, CCaptureSurface>& test, CSurfaceViewer& viewer,
                CCaptureSurface& other) {
        // The row is picked by how its label begins, so a re-binding row must keep that prefix to
        // get this check.
        if (std::string(test.what).find("re-binding") == 0) {
          EXPECT_EQ(&other, &viewer.GetSurface()) << test.what;
        }
      });
}

TEST(CSurfaceViewerTest, NullSurfaceBindsThePlaceholderAndNullConnectKeepsTheBinding) {
  CSurfaceViewer unbound(nullptr);
  EXPECT_EQ(&Vexa::DataModel::Controls::GetPlaceholderSurface(), &unbound.GetSurface());
  EXPECT_FLOAT_EQ(0.f, unbound.EvaluateNormalized(0.5f, 0.5f, true));

  CCaptureSurface surface;
  CSurfaceViewer viewer(&surface);
  // Where the call does not die, in a release build, the surface bound before must still be there.
  EXPECT_DEBUG_DEATH(viewer.Connect(nullptr), "never to null");
  EXPECT_EQ(&surface, &viewer.GetSurface());
}

}  // namespace
