// Throughput of the product's DSP road: the stereo gain behind the bypass
// manager, on interleaved 32-bit float stereo blocks processed in place as
// the host adapter hands them over. Beside it, on the same buffer, a plain
// memcpy and a plain multiply loop; the ratios come from one run. Heap
// allocations made while streaming are counted, since the audio thread must
// make none per block.
//
// Build optimised and without sanitizers, from the repository root, as one
// command line:
//   g++ -std=c++17 -O2 -Isrc -o stereo_gain_bench bench/StereoGainBench.cpp
//     src/Audio/DSP/*.cpp src/Audio/DSP/Filters/*.cpp src/Core/*.cpp src/DataModel/CObjectInfo.cpp
//     src/DataModel/Objects/{CParamInfo,COwnedText,CParamValueToText,CCurveInfo,CProductInfo}.cpp
//     src/Math/{CConstant,CConstFunctionValuesMux,SharedFunctions,FunctionsLibrary}.cpp -Wl,--gc-sections
// (the same with x86_64-w64-mingw32-g++-posix and -static for a run under Wine).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CFilterBypassManager.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Out of line, so the compiler does not pair an inlined new[] with free().
#if defined(__GNUC__)
#define VEXA_BENCH_NOINLINE __attribute__((noinline))
#else
#define VEXA_BENCH_NOINLINE
#endif

VEXA_BENCH_NOINLINE void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
VEXA_BENCH_NOINLINE void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

using namespace Vexa::Audio::DSP;

namespace {

volatile float g_sink;

// Best frames per second of five runs of about the same amount of audio.
template <class Block>
double FramesPerSecond(int frames, Block block) {
  const long totalFrames = 40L * 1000 * 1000;
  const long blocks = totalFrames / frames;
  double best = 0.0;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (long b = 0; b < blocks; ++b) block();
    const auto stop = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(stop - start).count();
    const double rate = seconds > 0.0 ? static_cast<double>(blocks * frames) / seconds : 0.0;
    if (rate > best) best = rate;
  }
  return best;
}

// Time of a over time of b in rounds that alternate the two (b first every
// other round), so that the machine's load drifting between rounds moves both
// sides: the median of eleven rounds' ratios, with the lowest and highest.
template <class A, class B>
void PairedRatio(int frames, A a, B b, double& median, double& low, double& high) {
  const long blocks = 4L * 1000 * 1000 / frames;
  auto seconds = [&](auto& block) {
    const auto start = std::chrono::steady_clock::now();
    for (long k = 0; k < blocks; ++k) block();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // An array: the bench counts the allocations made meanwhile.
  double ratios[11];
  for (int round = 0; round < 11; ++round) {
    double ta = 0.0;
    double tb = 0.0;
    if (round % 2 == 0) {
      ta = seconds(a);
      tb = seconds(b);
    } else {
      tb = seconds(b);
      ta = seconds(a);
    }
    ratios[round] = tb > 0.0 ? ta / tb : 0.0;
  }
  std::sort(ratios, ratios + 11);
  median = ratios[5];
  low = ratios[0];
  high = ratios[10];
}

void Measure(int frames) {
  std::vector<float> buffer(static_cast<size_t>(2 * frames));
  // The copy lands 64 bytes off the source's page offset: same-offset buffers
  // would measure 4K store-to-load aliasing rather than memcpy.
  std::vector<float> copyStorage(buffer.size() + 16);
  float* copy = copyStorage.data() + 16;
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<float>(i % 97) * 1e-3f - 0.05f;

  TStereoFromMonoFilter<Filters::CGain> gain;
  CFilterBypassManager bypass;
  bypass.SetSampleRate(44100.0);
  bypass.UpdateFadeStep();
  gain.Initialize(44100.0, nullptr, true);
  bypass.PrepareWorkBuffers(gain, frames);
  CParamsValues level(1);
  level.SetAt(0, 0.f);
  gain.SetParams(level);

  CAudioStream views[2] = {CAudioStream(buffer.data(), 0, 2 * frames, 2),
                           CAudioStream(buffer.data(), 1, 2 * frames, 2)};
  CAudioStreams streams(views, 2);

  // 0 dB keeps the buffer's values stable over millions of passes.
  const long before = g_allocations.load();
  auto gainBlock = [&] {
    bypass.SetBypass(false);
    bypass.Process(gain, streams, streams, frames, nullptr);
  };
  const double gainRate = FramesPerSecond(frames, gainBlock);

  const double copyRate = FramesPerSecond(frames, [&] {
    std::memcpy(copy, buffer.data(), buffer.size() * sizeof(float));
    g_sink = copy[frames];
  });

  const float factor = Filters::CGain::DecibelsToFactor(0.f);
  auto multiplyBlock = [&] {
    float* data = buffer.data();
    const int n = 2 * frames;
    for (int i = 0; i < n; ++i) data[i] *= factor;
    g_sink = data[frames];
  };
  const double multiplyRate = FramesPerSecond(frames, multiplyBlock);

  double median = 0.0;
  double low = 0.0;
  double high = 0.0;
  PairedRatio(frames, gainBlock, multiplyBlock, median, low, high);

  // A bypass fade on every block, to show its cost too.
  bool bypassed = false;
  const double fadeRate = FramesPerSecond(frames, [&] {
    if (!bypass.IsFading()) {
      bypassed = !bypassed;
      bypass.SetBypass(bypassed);
    }
    bypass.Process(gain, streams, streams, frames, nullptr);
  });
  const long allAllocations = g_allocations.load() - before;

  // Ratios of time per frame: how many times as long as the reference the gain takes.
  std::printf(
      "%5d frames | Mframes/s: gain+bypass %7.1f  fading %7.1f  memcpy %7.1f  multiply %7.1f | "
      "gain time / multiply %.2f (paired %.2f [%.2f-%.2f]), / memcpy %.2f | allocations while streaming: "
      "%ld\n",
      frames, gainRate * 1e-6, fadeRate * 1e-6, copyRate * 1e-6, multiplyRate * 1e-6,
      gainRate > 0.0 ? multiplyRate / gainRate : 0.0, median, low, high,
      gainRate > 0.0 ? copyRate / gainRate : 0.0, allAllocations);
}

}  // namespace

int main() {
  std::printf("Stereo gain (two mono gains in one interleaved buffer) behind the bypass manager\n");
  for (int frames : {64, 512, 4096}) Measure(frames);
  std::printf(
      "Target: gain+bypass within 1.2x of the plain multiply loop at 512 frames (the paired median).\n");
  return 0;
}
