#pragma once

#include <functional>
#include <vector>

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CBaseInputPin.h"
#include "Sdk/DirectShow/CBaseOutputPin.h"

namespace VexaTest {

namespace DS = VexaExt::DirectShow;

// An audio media type with a WAVEFORMATEX (or extensible) block.
DS::CMediaType AudioType(WORD tag, WORD channels, DWORD rate, WORD bits);
DS::CMediaType ExtensibleAudioType(const GUID& subFormat, WORD channels, DWORD rate, WORD bits);

// Upstream end of a test chain: an output pin that offers a list of types and
// sends the samples a test gives it. Its upstream seeking is a recorder.
class CTestSource;

class CTestSourcePin : public DS::CBaseOutputPin {
 public:
  CTestSourcePin(CTestSource* filter, DS::CCritSec* lock);

  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT CheckMediaType(const DS::CMediaType* type) override;
  HRESULT GetMediaType(int position, DS::CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

 private:
  CTestSource* m_pSource;
};

// Answers IMediaSeeking for the source pin and records SetPositions calls.
class CSeekingRecorder : public IMediaSeeking {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* capabilities) override;
  HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* duration) override;
  HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG*, DWORD) override;
  HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRate(double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRate(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

  LONGLONG duration = 0;
  std::vector<LONGLONG> positionsSet;
};

class CTestSource : public DS::CCritSec, public DS::CBaseFilter {
 public:
  // With one reference.
  static CTestSource* Create();

  int GetPinCount() override { return 1; }
  DS::CBasePin* GetPin(int n) override { return n == 0 ? &pin : nullptr; }

  // Fills a delivery buffer with the bytes and delivers it; the downstream answer.
  HRESULT Send(const std::vector<BYTE>& bytes);

  std::vector<DS::CMediaType> offered;
  ALLOCATOR_PROPERTIES wanted = {2, 1024, 1, 0};
  // What the last DecideBufferSize was asked for, before this pin changed it.
  ALLOCATOR_PROPERTIES lastRequest = {};
  int decideCount = 0;
  CSeekingRecorder seeking;
  CTestSourcePin pin;

 private:
  CTestSource();
};

// Downstream end of a test chain: an input pin that records what reaches it
// and whose allocator behaviour the test chooses.
class CTestSink;

class CTestSinkPin : public DS::CBaseInputPin {
 public:
  CTestSinkPin(CTestSink* filter, DS::CCritSec* lock);

  HRESULT CheckMediaType(const DS::CMediaType* type) override;
  HRESULT GetMediaType(int position, DS::CMediaType* type) override;
  HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override;
  HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
  HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  HRESULT STDMETHODCALLTYPE BeginFlush() override;
  HRESULT STDMETHODCALLTYPE EndFlush() override;

 private:
  CTestSink* m_pSink;
};

class CTestSink : public DS::CCritSec, public DS::CBaseFilter {
 public:
  static CTestSink* Create();

  int GetPinCount() override { return 1; }
  DS::CBasePin* GetPin(int n) override { return n == 0 ? &pin : nullptr; }

  // Choices.
  std::function<bool(const DS::CMediaType&)> accepts = [](const DS::CMediaType&) { return true; };
  std::vector<DS::CMediaType> offered;
  bool offersAllocator = true;
  HRESULT notifyAnswer = S_OK;
  bool hasRequirements = false;
  ALLOCATOR_PROPERTIES requirements = {};

  // Records.
  std::vector<BYTE> received;
  int samples = 0;
  int endOfStreams = 0;
  int beginFlushes = 0;
  int endFlushes = 0;
  IMemAllocator* offeredAllocator = nullptr;   // the one GetAllocator handed out
  IMemAllocator* notifiedAllocator = nullptr;  // the one NotifyAllocator was told (no reference)
  CTestSinkPin pin;

 private:
  CTestSink();
  ~CTestSink() override;
};

// Connects out to in with the given type (or none) and returns the answer.
HRESULT ConnectPins(DS::CBasePin& out, DS::CBasePin& in, const AM_MEDIA_TYPE* type = nullptr);

}  // namespace VexaTest

#include "CPassThroughFilter.h"

namespace VexaTest {

// Source, pass-through fixture and sink, unconnected, stopped; the destructor
// stops, disconnects and releases all three.
struct CTestChain {
  CTestChain();
  ~CTestChain();
  CTestChain(const CTestChain&) = delete;
  CTestChain& operator=(const CTestChain&) = delete;

  // Connects source -> fixture -> sink with the source offering type.
  void ConnectAll(const DS::CMediaType& type);
  // Sends every filter to the state (sink first, as a graph does).
  void SetState(FILTER_STATE state);

  CTestSource* source;
  CPassThroughFilter* filter;
  CTestSink* sink;
};

}  // namespace VexaTest
