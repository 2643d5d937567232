// The whole DX processor road on 16-bit stereo PCM at 44.1 kHz, as the host
// hands it over: a media sample processed in place (conversion to float, the
// stereo gain behind the bypass manager, conversion back, delivery), with a
// gain envelope moving through the run in 512-frame blocks; then a constant
// -6 dB in one-second blocks (as vxhost's source delivers a file), which goes
// the one pass from 16-bit samples to 16-bit samples. Each is printed as a
// real-time factor and as a ratio to a plain memcpy of the same buffers, both
// from one run, with the heap allocations made while streaming (there must
// be none).
//
// Windows only (the DX adapter); run under Wine. Build optimised, linking
// vexa_dxplugin (which brings the plug-in core and the SDK layer).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "DXPlugin/CDXPlugProcessor.h"

namespace {

long g_allocations = 0;
bool g_counting = false;

}  // namespace

#if defined(__GNUC__)
#define VEXA_BENCH_NOINLINE __attribute__((noinline))
#else
#define VEXA_BENCH_NOINLINE
#endif

VEXA_BENCH_NOINLINE void* operator new(size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
VEXA_BENCH_NOINLINE void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

namespace DX = VexaExt::DXPlugin;
namespace Plugin = Vexa::Audio::Plugin;
using StereoGain = Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>;

const int kRate = 44100;
const int kSeconds = 60;  // of audio per case

// Preferences and factory presets in the temp folder, so the run reads and
// writes nothing of the user's.
class CBenchPaths : public Plugin::CAudioPluginFilePathsBase {
 public:
  CBenchPaths() {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    m_preferencesFolder.Assign(folder);
    m_globalSettingsFile.Assign((std::string(folder) + "vexa-bench-global.pref").c_str());
    m_factoryPresetsFile.Assign((std::string(folder) + "vexa-bench-none.presets").c_str());
  }
};

// A media sample over a fixed buffer.
class CBenchSample : public IMediaSample {
 public:
  explicit CBenchSample(long bytes) : data(static_cast<size_t>(bytes)), actual(bytes) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetPointer(BYTE** buffer) override {
    *buffer = data.data();
    return S_OK;
  }
  long STDMETHODCALLTYPE GetSize() override { return static_cast<long>(data.size()); }
  HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME*, REFERENCE_TIME*) override {
    return VFW_E_SAMPLE_TIME_NOT_SET;
  }
  HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsPreroll() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetPreroll(BOOL) override { return S_OK; }
  long STDMETHODCALLTYPE GetActualDataLength() override { return actual; }
  HRESULT STDMETHODCALLTYPE SetActualDataLength(long length) override {
    actual = length;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** type) override {
    *type = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
  HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }

  std::vector<BYTE> data;
  long actual;
  ULONG references = 1;
};

// Delivery ends here: the bench measures the filter, not a downstream one.
class CBenchPin : public DX::IDXOutputPin {
 public:
  bool IsOutputConnected() override { return true; }
  HRESULT GetOutputSample(IMediaSample**) override { return E_UNEXPECTED; }
  HRESULT DeliverOutputSample(IMediaSample*) override {
    ++delivered;
    return S_OK;
  }
  HRESULT DeliverOutputEndOfStream() override { return S_OK; }
  long delivered = 0;
};

class CBenchProcessor : public DX::CDXPlugProcessor {
 public:
  CBenchProcessor(Plugin::IStaticSettings& settings)
      : DX::CDXPlugProcessor(new StereoGain, nullptr, nullptr, 20.0, settings) {}
  void SendOutputParamAsMIDICC(int, DWORD, float) override {}
  void SetFormat(const WAVEFORMATEX& format) {
    inputFormat = format;
    outputFormat = format;
    GetMediaParams()->SetSampleRate(static_cast<int>(format.nSamplesPerSec));
  }
};

// An IUnknown for the media parameters' identity.
class CBenchOwner : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One case: kSeconds of audio in blocks of frames, the gain ramping between
// -12 and +6 dB in 1 s ramps or held at -6 dB. True when nothing was
// allocated while streaming and every block was delivered.
bool RunCase(const char* label, int frames, bool ramps) {
  Plugin::TAudioPluginConfig<CBenchPaths> config;
  CBenchOwner owner;
  CBenchProcessor processor(config);
  if (FAILED(processor.CreateMediaParams(&owner))) return false;
  CBenchPin pin;
  processor.SetOutputPin(&pin);

  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = kRate * 4;
  processor.SetFormat(format);

  if (ramps) {
    std::vector<VexaExt::DMO::MP_ENVELOPE_SEGMENT> segments;
    for (int i = 0; i < kSeconds; ++i) {
      VexaExt::DMO::MP_ENVELOPE_SEGMENT s = {};
      s.rtStart = i * 10000000LL;
      s.rtEnd = (i + 1) * 10000000LL;
      s.valStart = i % 2 ? 6.f : -12.f;
      s.valEnd = i % 2 ? -12.f : 6.f;
      s.iCurve = VexaExt::DMO::MP_CURVE_LINEAR;
      segments.push_back(s);
    }
    processor.GetMediaParams()->AddEnvelope(1, static_cast<DWORD>(segments.size()), segments.data());
  } else {
    processor.GetMediaParams()->SetParam(1, -6.f);
  }
  processor.SetMaxBlockFrames(frames);
  processor.StartProcessing();
  processor.ClearStarted();

  const int blocks = kRate * kSeconds / frames;
  const long bytes = frames * format.nBlockAlign;
  std::vector<BYTE> source(static_cast<size_t>(bytes));
  for (size_t i = 0; i < source.size(); i += 2) {
    const int16_t s = static_cast<int16_t>((static_cast<int>(i) * 2654435761u >> 16) % 20000 - 10000);
    std::memcpy(&source[i], &s, 2);
  }
  CBenchSample sample(bytes);

  // The plain copy: the host's buffer into the sample, block by block, as
  // the processor's run below does before each block too.
  auto start = std::chrono::steady_clock::now();
  for (int block = 0; block < blocks; ++block) {
    std::memcpy(sample.data.data(), source.data(), source.size());
    asm volatile("" : : "r"(sample.data.data()) : "memory");
  }
  const double copySeconds = Seconds(std::chrono::steady_clock::now() - start);

  g_allocations = 0;
  g_counting = true;
  start = std::chrono::steady_clock::now();
  for (int block = 0; block < blocks; ++block) {
    std::memcpy(sample.data.data(), source.data(), source.size());
    sample.actual = bytes;
    processor.ProcessReceive(&sample);
  }
  const double processSeconds = Seconds(std::chrono::steady_clock::now() - start);
  g_counting = false;

  const double audioSeconds = static_cast<double>(blocks) * frames / kRate;
  std::printf("DX processor, 16-bit stereo PCM at %d Hz, %s, %d-frame blocks, %.1f s of audio\n", kRate,
              label, frames, audioSeconds);
  std::printf("  processor:        %.4f s  real-time factor %.0f\n", processSeconds,
              audioSeconds / processSeconds);
  std::printf("  memcpy:           %.4f s  real-time factor %.0f\n", copySeconds, audioSeconds / copySeconds);
  std::printf("  processor / memcpy: %.1f\n", processSeconds / copySeconds);
  std::printf("  blocks delivered: %ld of %d, heap allocations while streaming: %ld\n", pin.delivered, blocks,
              g_allocations);
  processor.StopProcessing();
  return g_allocations == 0 && pin.delivered == blocks;
}

}  // namespace

int main() {
  const bool ramped = RunCase("gain ramps", 512, true);
  const bool constant = RunCase("constant -6 dB", kRate, false);
  return ramped && constant ? 0 : 1;
}
