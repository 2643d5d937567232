// Counts the heap allocations of this thread while a test asks for it: the
// processor must allocate nothing per buffer once streaming.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "DXPlugin/CDXPlugProcessor.h"
#include "dxplugin/Support/DXStreamSupport.h"

namespace {

// Both are per thread, so allocations made by other threads during the run do not disturb the
// count.
thread_local bool counting = false;
thread_local long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, which operator new would report as out of memory, so at least one
  // byte is requested.
  return std::malloc(size ? size : 1);
}

}  // namespace

// GCC 12 at -O2 inlines these and takes free() of a pointer from the
// replaced operator new for a mismatch; both sides are malloc/free here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// The nothrow forms hand a null on to the caller instead of throwing, but count like the others.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace DXTest;
using StereoGain = Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>;

// About 11.6 ms at 44100 Hz. A 16 ms ramp spans 705.6 frames, so the ramp ends keep moving
// relative to the buffer edges.
const int kFrames = 512;

// Automation that keeps everything moving: gain ramps whose ends fall inside
// buffers, and bypass switched on and off (each switch a cross-fade).
std::vector<DMO::MP_ENVELOPE_SEGMENT> GainRamps() {
  std::vector<DMO::MP_ENVELOPE_SEGMENT> segments;
  // Even ramps go from 0 to -12 and odd ones back, so each starts at the value where the one
  // before ended. Every third, beginning with the first, is a square curve. Together they last
  // 0.64 s, about the first 55 of the 200 buffers.
  for (int i = 0; i < 40; ++i) {
    segments.push_back(Segment(i * 0.016, (i + 1) * 0.016, i % 2 ? -12.f : 0.f, i % 2 ? 0.f : -12.f,
                               i % 3 ? DMO::MP_CURVE_LINEAR : DMO::MP_CURVE_SQUARE));
  }
  return segments;
}

std::vector<DMO::MP_ENVELOPE_SEGMENT> BypassSwitches() {
  std::vector<DMO::MP_ENVELOPE_SEGMENT> segments;
  // Switches lie at 0.01 s, 0.06 s and so on up to 0.46 s, even ones turning bypass on and odd
  // ones off. Start and end are equal, so each is an instant change.
  for (int i = 0; i < 10; ++i) {
    segments.push_back(
        Segment(i * 0.05 + 0.01, i * 0.05 + 0.01, i % 2 ? 0.f : 1.f, i % 2 ? 0.f : 1.f, DMO::MP_CURVE_JUMP));
  }
  return segments;
}

TEST(CDXPlugProcessorAllocation, StreamingAllocatesNothingPerBuffer) {
  struct Case {
    const char* what;
    WAVEFORMATEX input;
    WAVEFORMATEX output;
  };
  const Case cases[] = {
      {"16-bit in place", Pcm(2, 44100, 16), Pcm(2, 44100, 16)},
      {"16-bit to float", Pcm(2, 44100, 16), Float(2, 44100)},
      {"float in place", Float(2, 44100), Float(2, 44100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTestConfiguration configuration;
    CTestProcessor processor(new StereoGain, configuration.config);
    CTestOutputPin pin(kFrames * c.output.nBlockAlign);
    // Recording is off here and in the processor, so that the test's own bookkeeping stays out of
    // the count.
    pin.record = false;
    processor.recordPending = false;
    processor.SetOutputPin(&pin);
    std::vector<DMO::MP_ENVELOPE_SEGMENT> gain = GainRamps();
    std::vector<DMO::MP_ENVELOPE_SEGMENT> bypass = BypassSwitches();
    ASSERT_EQ(S_OK, processor.GetMediaParams()->AddEnvelope(1, static_cast<DWORD>(gain.size()), gain.data()));
    ASSERT_EQ(S_OK,
              processor.GetMediaParams()->AddEnvelope(0, static_cast<DWORD>(bypass.size()), bypass.data()));
    // Announces the largest block before streaming starts; the loop below sends exactly this many
    // frames each time.
    processor.SetMaxBlockFrames(kFrames);
    processor.Start(c.input, c.output);

    CTestSample sample(kFrames * c.input.nBlockAlign);
    std::vector<BYTE> noise(static_cast<size_t>(sample.size));
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<BYTE>((i * 7919) >> 3);
    if (c.input.wBitsPerSample == 32) {
      std::vector<float> tone(static_cast<size_t>(kFrames) * 2);
      for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.25f * static_cast<float>((i % 97) - 48) / 48.f;
      sample.Fill(tone);
    } else {
      sample.Fill(noise);
    }
    const long length = sample.actual;
    const std::vector<BYTE> input(sample.Data(), sample.Data() + length);

    // Counting begins only after the envelopes, the start and the input copy are done, and ends
    // before the checks, since setup and GoogleTest may allocate freely.
    counting = true;
    allocations = 0;
    int fades = 0;
    for (int block = 0; block < 200; ++block) {
      // In-place processing overwrites the sample, so each round restores the input and its
      // length. Otherwise the gain would be applied again to data already processed.
      std::memcpy(sample.Data(), input.data(), input.size());
      sample.actual = length;
      processor.ProcessReceive(&sample);
      // Counts buffers after which a fade is still under way. It only proves that the switches
      // took effect, so the check asks for more than zero and not for an exact number.
      fades += processor.GetInternals().GetBypassManager().IsFading() ? 1 : 0;
    }
    counting = false;
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(200, pin.deliveries);
    // The run did go through cross-fades and refreshes.
    EXPECT_GT(fades, 0);
  }
}

}  // namespace
