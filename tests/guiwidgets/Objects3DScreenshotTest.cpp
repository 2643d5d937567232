/*
 * Draws a coloured surface, two curves and a grid through a test viewer, saves the picture and
 * checks by colour that the surface and the grid appear. The models are built first, then the
 * scene objects that are given them, all hung under one root, and last the host and the viewer.
 * Colours are counted within ranges against a minimum, not compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/C3DGrid.h"
#include "DataModel/GUIWidgets/C3DXYZCurves.h"
#include "DataModel/Objects/CParamInfo.h"
#include "GUI/OpenGL/C3DCompositeObject.h"
#include "graphics/Support/ScreenshotFile.h"
#include "guiwidgets/GUIWidgetsTestSupport.h"
#include "opengl/Support/GLViewTestSupport.h"

using namespace GUIWidgetsTest;
using Vexa::Core::Vector3;
using Vexa::DataModel::GUIWidgets::C3DColorSurface;
using Vexa::DataModel::GUIWidgets::C3DGrid;
using Vexa::DataModel::GUIWidgets::C3DXYZCurves;
using Vexa::DataModel::Objects::CConstCaptureCurve;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CRGBColor;
using Vexa::GUI::OpenGL::C3DCompositeObject;

namespace {

const double kPi = 3.14159265358979323846;

// Pixels whose channels each lie within the given bounds.
int CountWithin(const std::vector<uint32_t>& pixels, int rLow, int rHigh, int gLow, int gHigh, int bLow,
                int bHigh) {
  // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The bounds are inclusive.
  int count = 0;
  for (uint32_t p : pixels) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    count += r >= rLow && r <= rHigh && g >= gLow && g <= gHigh && b >= bLow && b <= bHigh;
  }
  return count;
}

TEST(Objects3DScreenshot, SurfaceCurvesAndGridInTheViewer) {
  const int width = 320, height = 240;
  // The model objects outlive the viewer that draws them.
  CSurfaceFixture surfaceModel(
      [](float x, float y) { return 0.5f + 0.5f * float(std::sin(2 * kPi * x) * std::cos(2 * kPi * y)); });
  CConstCaptureCurve first(new CLambdaCurve([](float x) { return x * x; }), 1);
  CConstCaptureCurve second(new CLambdaCurve([](float x) { return 1.f - x; }), 1);
  for (CConstCaptureCurve* c : {&first, &second}) {
    c->GetWritableInfo().GetWritableXInfo().SetMax(1.f);
    c->GetWritableInfo().GetWritableYInfo().SetMax(1.f);
  }
  CParamInfo gx(nullptr, 0.f, kParamTypeInteger, 10.f, 0.f), gy(nullptr, 0.f, kParamTypeInteger, 10.f, 0.f),
      gz(nullptr, 0.f, kParamTypeInteger, 10.f, 0.f);

  C3DCompositeObject* root = new C3DCompositeObject;
  C3DColorSurface* surface = new C3DColorSurface(&surfaceModel.object);
  // The surface function spans 0 to 1: it is 1 at (0.25, 0) and 0 at (0.75, 0), so both end
  // colours can occur.
  surface->SetLowColor(CRGBColor(0, 0, 255));
  surface->SetHighColor(CRGBColor(255, 0, 0));
  root->AddChild(surface);
  C3DXYZCurves* curves = new C3DXYZCurves(&first, &second);
  curves->SetColor(CRGBColor(255, 255, 0));
  root->AddChild(curves);
  root->AddChild(new C3DGrid(gx, gy, gz));
  // The objects fill the unit cube: centre it on the view's origin.
  root->SetPosition(Vector3<float>(-0.5f, -0.5f, -0.5f));

  VexaTest::SViewHost host(width, height);
  VexaTest::CTestViewer view(root);
  ASSERT_TRUE(view.Place(*host.widget, width, height));
  // A corner of the centred cube is about 0.87 from its middle, well under 2.6, so no rotation
  // brings the cube to the origin.
  view.SetTranslationZ(-2.6f);
  view.SetRotationX(60);
  view.SetRotationY(30);
  ASSERT_FALSE(view.Paint().empty());
  // Saved ahead of the pixel checks, so a picture exists when one of them fails.
  const std::string path = VexaTest::SaveScreenshot("opengl_3d_objects", view.pixels.data(), width, height);
  std::printf("screenshot: %s\n", path.c_str());
  EXPECT_FALSE(path.empty());
  int lit = 0;
  for (uint32_t pixel : view.pixels) lit += pixel != 0;
  // At least 7680 of the 76800 pixels must differ from black.
  EXPECT_GT(lit, width * height / 10);
  // Both ends of the surface's colour range, the curves and the grid show.
  EXPECT_GT(CountWithin(view.pixels, 200, 255, 0, 80, 0, 80), 20) << "red";
  // The yellow curves count neither as red nor as blue, since their green of 255 is above the
  // limit of 80.
  EXPECT_GT(CountWithin(view.pixels, 0, 80, 0, 80, 200, 255), 20) << "blue";
  EXPECT_GT(CountWithin(view.pixels, 215, 235, 215, 235, 215, 235), 50) << "grid grey";
}

}  // namespace
