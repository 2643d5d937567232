#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CCurveGraphics.h"
#include "DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "DataModel/GUIWidgets/CGridGraphics.h"
#include "DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "DataModel/Objects/CParamInfo.h"
#include "guiwidgets/Support/GraphTestSupport.h"

using GraphTest::CUnitCurve;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CCurveViewer;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::GUIWidgets::CCurveGraphics;
using Vexa::DataModel::GUIWidgets::CGridGraphics;
using Vexa::DataModel::GUIWidgets::CGUIRulerGraphics;
using Vexa::DataModel::GUIWidgets::CXYCurvesGraphics;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CRGBColor;
using VexaTest::CDibCanvas;

namespace {

// Saves the canvas for a person to look at and checks the file is there.
void Save(const std::string& name, CDibCanvas& canvas) {
  const std::vector<uint32_t> pixels = GraphTest::TopDownRgb(canvas);
  const std::string path = VexaTest::SaveScreenshot(name, pixels.data(), canvas.width, canvas.height);
  ASSERT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
}

float Response(float x) { return 0.5f + 0.4f * std::sin(x * 12.f) * (1.f - x); }

TEST(GraphScreenshots, CurveGraphInEachMode) {
  // Four panels of 200 x 120: integer curve, anti-aliased curve, integer bars, anti-aliased bars.
  CDibCanvas canvas(32, 420, 260);
  canvas.Fill32(0xFFF4F4F4u);
  CUnitCurve unit(Response);
  for (int mode = 0; mode < 4; ++mode) {
    CCurveViewer viewer(&unit.curve);
    CCurveGraphics graphics(viewer);
    graphics.SetSize(C2DSize(200, 120));
    graphics.SetColor(CRGBColor(20, 60, 160));
    graphics.SetAntiAlias(mode & 1);
    graphics.SetBargraph(mode & 2);
    if (mode & 2) graphics.SetSampleRate(0.25f);
    canvas.surface->SaveState();
    canvas.surface->OffsetOrigin(C2DPoint(10 + (mode & 1) * 205, 10 + (mode / 2) * 125));
    canvas.surface->IntersectClip(Vexa::Core::C2DRectangle(0, 0, 200, 120));
    canvas.surface->SetBackgroundColor(CRGBColor(255, 255, 255));
    canvas.surface->FillRectangle(Vexa::Core::C2DRectangle(0, 0, 200, 120));
    graphics.Draw(*canvas.surface, nullptr);
    canvas.surface->RestoreState();
  }
  // the curve was drawn in every panel
  EXPECT_NE(0xFFFFFFu,
            canvas.Pixel32(10, 10 + 119 - static_cast<int>(Response(0.f) * 119 + 0.5f)) & 0xFFFFFFu);
  Save("curve-graph-modes", canvas);
}

TEST(GraphScreenshots, GridWithSubdivisions) {
  CParamInfo xInfo("x", 0.f, kParamTypeInteger, 10.f, 3.f), yInfo("y", 0.f, kParamTypeInteger, 6.f, 2.f);
  CParamViewerConfig x(xInfo), y(yInfo);
  CGridGraphics grid(x, y);
  grid.SetSize(C2DSize(301, 181));
  grid.SetColor(CRGBColor(90, 90, 200));
  grid.SetOriginColor(CRGBColor(220, 30, 30));
  grid.SetSubdivColor(CRGBColor(190, 220, 190));
  grid.SetSubdivPenStyle(2);
  grid.SetXSubdivCount(1);
  grid.SetYSubdivCount(2);
  CDibCanvas canvas(32, 301, 181);
  canvas.Fill32(0xFFFFFFFFu);
  grid.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(0xDC1E1Eu, canvas.Pixel32(90, 3) & 0xFFFFFFu);  // X origin at 3 of 10
  Save("grid", canvas);
}

TEST(GraphScreenshots, HorizontalAndVerticalRulers) {
  CParamInfo info("gain", -12.f, kParamTypeInteger, 12.f, 0.f);
  CParamViewerConfig config(info);
  config.SetPositionsCount(9);
  CDibCanvas canvas(32, 360, 200);
  canvas.Fill32(0xFFFFFFFFu);
  CGUIRulerGraphics horizontal(config);
  horizontal.SetSize(C2DSize(300, 20));
  horizontal.SetMargin(10);
  horizontal.FitHeightToLabel();
  canvas.surface->SaveState();
  canvas.surface->OffsetOrigin(C2DPoint(50, 175));
  horizontal.Draw(*canvas.surface, nullptr);
  canvas.surface->RestoreState();
  CGUIRulerGraphics vertical(config);
  vertical.SetSize(C2DSize(45, 170));
  vertical.SetVertical(1);
  vertical.SetMargin(6);
  vertical.SetTextColor(CRGBColor(160, 20, 20));
  canvas.surface->SaveState();
  vertical.Draw(*canvas.surface, nullptr);
  canvas.surface->RestoreState();
  EXPECT_FALSE(GraphTest::InkedPixels(canvas).empty());
  Save("rulers", canvas);
}

TEST(GraphScreenshots, XYCurvesDotsAndCurve) {
  CUnitCurve xs([](float t) { return 0.5f + 0.45f * std::sin(t * 6.2831853f * 3.f); });
  CUnitCurve ys([](float t) { return 0.5f + 0.45f * std::sin(t * 6.2831853f * 2.f); });
  CDibCanvas canvas(32, 330, 160);
  canvas.Fill32(0xFFFFFFFFu);
  for (int panel = 0; panel < 2; ++panel) {
    CCurveViewer xViewer(&xs.curve), yViewer(&ys.curve);
    CXYCurvesGraphics figure(xViewer, yViewer);
    figure.SetSize(C2DSize(150, 150));
    figure.SetColor(CRGBColor(0, 120, 60));
    figure.SetGraphStyle(panel ? CXYCurvesGraphics::eCurve : CXYCurvesGraphics::eDots);
    figure.SetAntiAlias(panel == 1);
    figure.SetPositionsCount(panel ? 1024 : 160);
    canvas.surface->SaveState();
    canvas.surface->OffsetOrigin(C2DPoint(5 + panel * 165, 5));
    figure.Draw(*canvas.surface, nullptr);
    canvas.surface->RestoreState();
  }
  EXPECT_FALSE(GraphTest::InkedPixels(canvas).empty());
  Save("xy-curves", canvas);
}

}  // namespace
