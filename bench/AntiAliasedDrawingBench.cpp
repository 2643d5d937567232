// Throughput of the anti-aliased raster kernels on a 512 x 512 32-bit memory
// target: lines of a fan (every angle, sub-pixel ends), a polyline through a
// curve of 512 points and sub-pixel points; pixels touched per second beside
// lines per second, so the cost per covered pixel is visible.
//
// Build optimised and without sanitizers (see bench/CMakeLists.txt), or from
// the repository root:
//   g++ -std=c++17 -O2 -Isrc -o aa_bench bench/AntiAliasedDrawingBench.cpp src/Graphics/*.cpp
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/CMemoryPixelTarget32.h"

using Vexa::Core::C2DFloatPoint;
using Vexa::Graphics::CMemoryPixelTarget32;
using Vexa::Graphics::CPlotContext;
using Vexa::Graphics::CRGBColor;

namespace {

const int kSide = 512;

template <class F>
double Seconds(F&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::vector<uint32_t> pixels(size_t(kSide) * kSide, 0xFFFFFFFFu);
  CMemoryPixelTarget32 target(pixels.data(), kSide, kSide, kSide);
  const CPlotContext context(target, CRGBColor(20, 40, 200));

  struct CLine {
    C2DFloatPoint from, to;
  };
  std::vector<CLine> fan(360);
  for (int i = 0; i < 360; ++i) {
    const float a = i * 3.14159265f / 180.0f;
    fan[i].from = C2DFloatPoint(256.3f + 3.7f * std::cos(a), 255.6f + 3.7f * std::sin(a));
    fan[i].to = C2DFloatPoint(256.3f + 250.2f * std::cos(a), 255.6f + 250.2f * std::sin(a));
  }
  const int fanRounds = 200;
  const double fanSeconds = Seconds([&] {
    for (int r = 0; r < fanRounds; ++r)
      for (const CLine& line : fan) DrawAntiAliasedLine(context, line.from, line.to);
  });
  const double fanLines = double(fanRounds) * fan.size();
  const double fanPixels = fanLines * 2.0 * 247.0;  // about two pixels per major step

  std::vector<C2DFloatPoint> curve(kSide);
  for (int i = 0; i < kSide; ++i) curve[i] = C2DFloatPoint(i + 0.5f, 256.0f + 200.0f * std::sin(i * 0.031f));
  const int curveRounds = 2000;
  const double curveSeconds = Seconds([&] {
    for (int r = 0; r < curveRounds; ++r) DrawAntiAliasedPolyline(context, curve.data(), kSide);
  });

  std::vector<C2DFloatPoint> points;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) points.emplace_back(x * 7.9f + 3.3f, y * 7.7f + 4.1f);
  const int pointRounds = 500;
  const double pointSeconds = Seconds([&] {
    for (int r = 0; r < pointRounds; ++r) DrawAntiAliasedPoints(context, points.data(), int(points.size()));
  });

  std::printf("fan lines (247 px long):  %10.0f lines/s  %12.0f pixels/s\n", fanLines / fanSeconds,
              fanPixels / fanSeconds);
  std::printf("polyline of 512 points:   %10.0f polylines/s\n", curveRounds / curveSeconds);
  std::printf("sub-pixel points:         %10.0f points/s\n",
              double(pointRounds) * points.size() / pointSeconds);
  std::printf("checksum %08x\n", static_cast<unsigned>(pixels[size_t(256) * kSide + 300]));
  return 0;
}
