/*
 * Checks the conversion from light widget coordinates to the screen against a real host window.
 * The expected point is the host's client origin plus the widget's position in the window plus the
 * point itself; a widget without a host is tested too.
 */
#include <gtest/gtest.h>

#include "GUI/LightWidgetCoordinates.h"
#include "gui/Support/TestWidgets.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::GUI::GetLightWidgetScreenOrigin;
using Vexa::GUI::LightWidgetToScreen;
using VexaTest::CTestLightWidget;
using VexaTest::CTestWidget;
using VexaTest::CTestWindow;

namespace {

TEST(LightWidgetCoordinatesTest, PointsGoThroughThePositionInWindowToTheHostsScreenPosition) {
  VexaTest::SWindowPlace place;
  place.x = 150;
  place.y = 120;
  CTestWindow hostWindow(VexaTest::WindowHandler(), nullptr, place);
  POINT clientOrigin = {0, 0};
  // Asked from Windows, because a frame can shift the client area away from 150, 120.
  ASSERT_TRUE(ClientToScreen(hostWindow.Handle(), &clientOrigin));
  CTestWidget host;
  host.SetHandle(hostWindow.Handle());
  CTestLightWidget widget;
  widget.SetHost(&host, nullptr);
  widget.m_positionInWindow = C2DPoint(30, 40);

  struct SCase {
    C2DPoint point;
  };
  const SCase cases[] = {{C2DPoint(0, 0)}, {C2DPoint(1, 2)}, {C2DPoint(-5, 7)}};
  for (const SCase& c : cases) {
    C2DPoint point = c.point;
    LightWidgetToScreen(point, widget);
    // With a client origin of (150, 120), the point (-5, 7) would become (175, 167).
    EXPECT_EQ(C2DPoint(clientOrigin.x + 30 + c.point.x, clientOrigin.y + 40 + c.point.y), point);
  }
  C2DPoint origin(99, 99);
  GetLightWidgetScreenOrigin(origin, widget);
  EXPECT_EQ(C2DPoint(clientOrigin.x + 30, clientOrigin.y + 40), origin);
}

TEST(LightWidgetCoordinatesTest, WithoutAHostThePointIsLeftUnchanged) {
  CTestLightWidget widget;
  widget.m_positionInWindow = C2DPoint(30, 40);
  C2DPoint point(7, 8);
  LightWidgetToScreen(point, widget);
  EXPECT_EQ(C2DPoint(7, 8), point);
  C2DPoint origin(99, 99);
  GetLightWidgetScreenOrigin(origin, widget);
  // The old 99, 99 is overwritten, and the position 30, 40 is not used.
  EXPECT_EQ(C2DPoint(0, 0), origin);
}

}  // namespace
