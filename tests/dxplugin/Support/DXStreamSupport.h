#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DXPlugin/CDXPlugProcessor.h"
#include "Sdk/DirectShow/ISilentMediaSample.h"
#include "dxplugin/Support/DXTestSupport.h"
#include "plugin/Support/PluginCoreTestSupport.h"

namespace DXTest {

// A media sample over its own buffer, with guard bytes behind the buffer that
// tell whether anything wrote past it. Optionally carries the host's silence
// mark. Its reference count is the test's to check.
class CTestSample : public IMediaSample, public VexaExt::DirectShow::ISilentMediaSample {
 public:
  CTestSample(long size, bool silenceMark = false);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

  HRESULT STDMETHODCALLTYPE GetPointer(BYTE** buffer) override;
  long STDMETHODCALLTYPE GetSize() override { return size; }
  HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return syncPoint ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL value) override;
  HRESULT STDMETHODCALLTYPE IsPreroll() override { return preroll ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetPreroll(BOOL value) override;
  long STDMETHODCALLTYPE GetActualDataLength() override { return actual; }
  HRESULT STDMETHODCALLTYPE SetActualDataLength(long length) override;
  HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** type) override;
  HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return discontinuity ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL value) override;
  HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
  HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }

  BOOL STDMETHODCALLTYPE GetSilent() override { return silentMark; }
  HRESULT STDMETHODCALLTYPE SetSilent(BOOL value) override;

  BYTE* Data() { return bytes.data(); }
  bool GuardIntact() const;
  template <class T>
  void Fill(const std::vector<T>& values) {
    std::memcpy(bytes.data(), values.data(), values.size() * sizeof(T));
    actual = static_cast<long>(values.size() * sizeof(T));
  }
  template <class T>
  std::vector<T> Contents() const {
    std::vector<T> values(static_cast<size_t>(actual) / sizeof(T));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
  }

  long references = 1;
  long size;
  long actual = 0;
  bool hasSilenceMark;
  BOOL silentMark = FALSE;
  // How often the silence mark's interface was asked for.
  int silenceQueries = 0;
  bool syncPoint = false;
  bool preroll = false;
  bool discontinuity = false;
  bool hasStart = false;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;

 private:
  std::vector<BYTE> bytes;
};

// The output pin: hands out samples of a fixed size from a pool made up
// front (taking one allocates nothing) and records what was delivered.
class CTestOutputPin : public VexaExt::DXPlugin::IDXOutputPin {
 public:
  CTestOutputPin(long sampleSize, int poolSize = 8);
  ~CTestOutputPin();

  bool IsOutputConnected() override { return connected; }
  HRESULT GetOutputSample(IMediaSample** sample) override;
  HRESULT DeliverOutputSample(IMediaSample* sample) override;
  HRESULT DeliverOutputEndOfStream() override {
    ++endOfStreams;
    return deliverAnswer;
  }

  template <class T>
  std::vector<T> DeliveredData() const {
    std::vector<T> values(delivered.size() / sizeof(T));
    std::memcpy(values.data(), delivered.data(), values.size() * sizeof(T));
    return values;
  }

  bool connected = true;
  HRESULT deliverAnswer = S_OK;
  // Off for runs that must not allocate.
  bool record = true;
  // Keeps a reference on every delivered sample, as a queueing renderer does.
  bool holdDelivered = false;
  std::vector<CTestSample*> held;
  int deliveries = 0;
  int endOfStreams = 0;
  std::vector<long> deliveredLengths;
  std::vector<BYTE> delivered;
  std::vector<std::unique_ptr<CTestSample>> pool;

 private:
  size_t next = 0;
};

WAVEFORMATEX Format(WORD tag, WORD channels, DWORD rate, WORD bits);
inline WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
  return Format(WAVE_FORMAT_PCM, channels, rate, bits);
}
inline WAVEFORMATEX Float(WORD channels, DWORD rate) {
  return Format(WAVE_FORMAT_IEEE_FLOAT, channels, rate, 32);
}

// The processor over a DSP filter, with a configuration in a temp folder, the
// media parameters behind an owner that answers like the filter, parameter
// adapters connected, and a test output pin.
class CTestProcessor : public VexaExt::DXPlugin::CDXPlugProcessor {
 public:
  CTestProcessor(Vexa::Audio::DSP::IFilter* filter, Vexa::Audio::Plugin::IStaticSettings& settings);
  ~CTestProcessor() override;

  void SendOutputParamAsMIDICC(int outputIndex, DWORD dxIndex, float value) override;
  void ProcessPendingCCEvents(int frames) override {
    if (recordPending) pendingCalls.push_back(frames);
  }

  // Stores the formats and starts processing, as a filter going to Paused.
  void Start(const WAVEFORMATEX& input, const WAVEFORMATEX& output);
  void SetFormats(const WAVEFORMATEX& input, const WAVEFORMATEX& output);
  int64_t GetStreamPosition() const { return streamPosition; }
  void SetStreamPosition(int64_t position) { streamPosition = position; }

  using CDXPlugProcessor::DeliverOutputBuffer;
  using CDXPlugProcessor::GetOutputBuffer;

  CTestOwner owner;
  std::unique_ptr<VexaExt::DXPlugin::CDXParamsAdapter> inputAdapters;
  std::unique_ptr<VexaExt::DXPlugin::CConstDXParamsAdapter> outputAdapters;
  std::vector<std::string> midiLog;
  std::vector<int> pendingCalls;
  bool recordPending = true;
};

// A temp configuration for processors.
struct CTestConfiguration {
  CTestConfiguration()
      : folder("dxplugin"), config(folder.Framework(), folder.Framework("missing.presets")) {}
  PluginTest::CTempFolder folder;
  PluginTest::CTestConfig config;
};

}  // namespace DXTest
