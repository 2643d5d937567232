// The time of one paint of a 1024-pixel curve graph at sample rates 1 and 4,
// anti-aliased and not, on a 32-bit DIB and through the private buffer (a
// surface without pixel bits). Plain timing loops; runs under Wine.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/GUIWidgets/CCurveGraphics.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"

using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CCurveViewer;
using Vexa::DataModel::GUIWidgets::CCurveGraphics;
using Clock = std::chrono::steady_clock;

namespace {

class CResponse : public virtual Vexa::Math::IFunction {
 public:
  float GetValue(float x) const override { return 0.5f + 0.4f * std::sin(x * 40.f) * (1.f - x); }
  IFunction* Clone() const override { return new CResponse; }
  const char* GetTypeID() const override { return "{C1A4D7E2-8B3F-4E65-9D10-5A7B2C3E4F61}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }
};

// Microseconds per paint, over enough paints to fill a quarter second.
double MicrosecondsPerPaint(CCurveGraphics& graphics, Vexa::Graphics::IDrawSurface& surface) {
  graphics.Draw(surface, nullptr);  // warm-up (allocates the buffer once)
  int paints = 0;
  const auto start = Clock::now();
  std::chrono::duration<double> elapsed(0);
  do {
    graphics.Draw(surface, nullptr);
    ++paints;
    elapsed = Clock::now() - start;
  } while (elapsed.count() < 0.25);
  GdiFlush();
  return elapsed.count() * 1e6 / paints;
}

}  // namespace

int main() {
  CResponse response;
  Vexa::DataModel::Objects::CConstCaptureCurve curve(&response, 0);
  curve.GetWritableInfo().GetWritableXInfo().SetMax(1.f);
  curve.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
  CCurveViewer viewer(&curve);
  CCurveGraphics graphics(viewer);
  graphics.SetSize(C2DSize(1024, 256));
  Vexa::Graphics::CDIBBitmap dib(32, C2DSize(1024, 256));
  std::unique_ptr<Vexa::Graphics::IDrawSurface> dibSurface(dib.CreateDrawSurface(nullptr));
  // A plain surface on the DIB's DC has no bitmap: the graph takes the buffer.
  Vexa::Graphics::CDrawSurface plain(dibSurface->GetNativeHandle());

  std::printf("curve graph 1024 x 256, one paint (microseconds)\n");
  std::printf("%-12s %-6s %10s %10s\n", "mode", "rate", "dib", "buffer");
  for (bool antiAlias : {false, true}) {
    for (float rate : {1.f, 4.f}) {
      graphics.SetAntiAlias(antiAlias);
      graphics.SetSampleRate(rate);
      const double direct = MicrosecondsPerPaint(graphics, *dibSurface);
      const double buffered = MicrosecondsPerPaint(graphics, plain);
      std::printf("%-12s %-6.0f %10.1f %10.1f\n", antiAlias ? "antialiased" : "integer", rate, direct,
                  buffered);
    }
  }
  return 0;
}
