// Anti-aliased lines and points drawn straight into a 32-bit DIB surface
// against the same through CPen on a memory DC (GetPixel/SetPixel), and the
// time of one alpha-preserving text call. Plain timing loops; runs under Wine.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/IDrawSurface.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DFloatPoint;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Clock = std::chrono::steady_clock;

namespace {

// Sends one pattern of spokes and end points through two surfaces over equally large bitmaps and
// compares their rates. The first surface comes from its bitmap, the second wraps a memory DC into
// which the other bitmap is selected. Text is timed on the first alone, and the DC route is taken
// apart last, in a fixed order.
constexpr int kSide = 256;

std::vector<C2DFloatPoint> Spokes(int count) {
  std::vector<C2DFloatPoint> ends;
  for (int i = 0; i < count; ++i) {
    // The step is close to 1/128 of a turn: i = 32 gives 1.571 rad, an end near (128, 248). With
    // radius 120 around 128, the ends stay between 8 and 248, inside the bitmap.
    const float a = static_cast<float>(i) * 0.0491f;
    ends.emplace_back(128.0f + 120.0f * std::cos(a), 128.0f + 120.0f * std::sin(a));
  }
  return ends;
}

// Lines (and as many points) per second on the surface.
double LinesPerSecond(IDrawSurface& surface, int lines) {
  const std::vector<C2DFloatPoint> ends = Spokes(lines);
  surface.SetColor(CRGBColor(30, 90, 200));
  const auto start = Clock::now();
  for (const C2DFloatPoint& end : ends) {
    surface.DrawAntiAliasedLine(C2DFloatPoint(128.3f, 127.6f), end);
    surface.DrawAntiAliasedPoint(end);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return lines / seconds;
}

}  // namespace

int main() {
  CDIBBitmap dib(32, C2DSize(kSide, kSide));
  std::unique_ptr<IDrawSurface> direct(dib.CreateDrawSurface(nullptr));

  CDIBBitmap plain(32, C2DSize(kSide, kSide));
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, plain.GetHandle());
  auto* gdi = new CDrawSurface(memory);
  if (!direct) {
    std::printf("no DIB surface\n");
    return 1;
  }
  LinesPerSecond(*direct, 64);  // warm-up
  const double directRate = LinesPerSecond(*direct, 4000);
  // This run has 20 times fewer lines; the ratio still holds because both results are rates.
  const double gdiRate = LinesPerSecond(*gdi, 200);
  std::printf("anti-aliased lines + points, 32-bit DIB surface: %.0f lines/s\n", directRate);
  std::printf("anti-aliased lines + points, CPen on a memory DC: %.0f lines/s\n", gdiRate);
  std::printf("ratio DIB / GDI: %.1f\n", directRate / gdiRate);

  direct->SetTransparentText(true);
  const int calls = 200;
  const auto start = Clock::now();
  // y runs from 10 to 209, so each of the 200 calls starts on a different row.
  for (int i = 0; i < calls; ++i) direct->DrawText("Alpha-preserving text", C2DPoint(10, 10 + i % 200));
  const double micro = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
  std::printf("one alpha-text call (21 characters): %.1f us\n", micro);

  HDC hdc = gdi->Detach();
  delete gdi;
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before
  // plain is destroyed at the end of main.
  SelectObject(hdc, previous);
  DeleteDC(hdc);
  return 0;
}
