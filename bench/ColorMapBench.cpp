// Paint time of a 512 x 512 colour map at sample rates 1 and 0.5 into a
// 32-bit DIB, and the frame time of a continuous 3D colour surface in a test
// OpenGL context. Plain timing loops; runs under Wine (with a display).
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include <GL/gl.h>

#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"
#include "Math/IBinaryFunction.h"
#include "opengl/Support/GLTestContext.h"

using namespace Vexa;
using Clock = std::chrono::steady_clock;

namespace {

// Times two ways of drawing one synthetic surface and prints the mean milliseconds of each. Both
// timing functions wrap the wave function in a capture surface, bring its axes to unit maxima,
// build a drawing object on it and repeat the draw 20 times inside the clock. One draws through
// GDI into a bitmap in memory, the other through OpenGL; each gives -1 when it has nothing to draw
// on.
class CWaves : public virtual Math::IBinaryFunction {
 public:
  float GetValue(float x, float y) const override {
    // Sine times cosine stays within -1 to 1, so the value stays within 0 to 1, the maximum
    // UnitAxes gives the Z axis. At x = 0 it is 0.5 for every y.
    return 0.5f + 0.5f * std::sin(7.f * x) * std::cos(5.f * y);
  }
  IBinaryFunction* Clone() const override { return new CWaves; }
  const char* GetTypeID() const override { return "{0C5E2B7A-4F31-4D8E-A6B9-5D2C8E1F7A03}"; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

void UnitAxes(DataModel::Objects::CConstCaptureSurface& surface) {
  surface.GetWritableInfo().GetWritableXInfo().SetMax(1.f);
  surface.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
  surface.GetWritableInfo().GetWritableZInfo().SetMax(1.f);
}

double PaintMilliseconds(float rate) {
  CWaves waves;
  DataModel::Objects::CConstCaptureSurface surface(&waves, 0);
  UnitAxes(surface);
  DataModel::Controls::CSurfaceViewer viewer(&surface);
  DataModel::GUIWidgets::CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetSize(Core::C2DSize(512, 512));
  drawer.SetSampleRate(rate);
  drawer.SetHighColor(Graphics::CRGBColor(255, 0, 0));
  Graphics::CDIBBitmap target(32, Core::C2DSize(512, 512));
  std::unique_ptr<Graphics::IDrawSurface> draw(target.CreateDrawSurface(nullptr));
  if (!draw) return -1.0;
  drawer.Draw(*draw, nullptr);  // warm-up: the bitmap grows once
  const int rounds = 20;
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) drawer.Draw(*draw, nullptr);
  // GDI may batch calls, so the flush brings work still queued into the timed span.
  GdiFlush();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

double FrameMilliseconds() {
  VexaTest::CGLTestContext context(256, 256);
  if (!context.IsReady()) return -1.0;
  CWaves waves;
  DataModel::Objects::CConstCaptureSurface surface(&waves, 0);
  UnitAxes(surface);
  DataModel::GUIWidgets::C3DColorSurface object(&surface);
  object.SetHighColor(Graphics::CRGBColor(255, 0, 0));
  const int rounds = 20;
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    context.Clear();
    // glOrtho multiplies the current matrix instead of replacing it, so its result depends on the
    // matrix state at this point in each round. It maps x and y from 0 to 1 onto the full
    // viewport.
    glOrtho(0.0, 1.0, 0.0, 1.0, -10.0, 10.0);
    object.Render();
    // Without this wait the clock could stop while the driver still had frames to draw.
    glFinish();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main() {
  std::printf("colour map 512 x 512, sample rate 1:   %.2f ms per paint\n", PaintMilliseconds(1.0f));
  std::printf("colour map 512 x 512, sample rate 0.5: %.2f ms per paint\n", PaintMilliseconds(0.5f));
  const double frame = FrameMilliseconds();
  if (frame < 0)
    std::printf("3D colour surface: no OpenGL context\n");
  else
    std::printf("3D colour surface 128 x 128 samples:    %.2f ms per frame\n", frame);
  return 0;
}
