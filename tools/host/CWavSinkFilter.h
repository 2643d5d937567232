#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CBaseInputPin.h"

namespace VexaHost {

namespace DS = VexaExt::DirectShow;

class CWavSinkFilter;

class CWavSinkInputPin : public DS::CBaseInputPin {
 public:
  CWavSinkInputPin(CWavSinkFilter* filter, DS::CCritSec* lock, HRESULT* result);

  // Any audio type with a WAVEFORMATEX block.
  HRESULT CheckMediaType(const DS::CMediaType* type) override;
  HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  HRESULT STDMETHODCALLTYPE BeginFlush() override;

 private:
  CWavSinkFilter* m_pOwner;
};

// The host's renderer: writes the audio it receives into a WAV file whose
// format chunk is the connection's format. Each start from Stopped begins the
// file anew; pausing and running again go on writing. At end of stream the
// file is complete and the graph is told (EC_COMPLETE) once the sink runs, and
// again each time it starts running until it is stopped or flushed, as a
// renderer does. Seeking requests go upstream.
class CWavSinkFilter : public DS::CCritSec, public DS::CBaseFilter, public IAMFilterMiscFlags {
 public:
  // A new sink with one reference.
  static HRESULT Create(const std::wstring& path, CWavSinkFilter** sink);
  ~CWavSinkFilter() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;

  // IAMFilterMiscFlags: the graph counts this filter as a renderer.
  ULONG STDMETHODCALLTYPE GetMiscFlags() override;

  int GetPinCount() override { return 1; }
  DS::CBasePin* GetPin(int n) override;

  // What the last run wrote; safe to read while stopped.
  ULONGLONG BytesWritten() const { return m_bytesWritten; }
  int EndOfStreamCount() const { return m_endOfStreamCount; }
  int FlushCount() const { return m_flushCount; }
  // The first write failure of the current run, S_OK when none.
  HRESULT WriteError() const { return m_writeError; }

 private:
  friend class CWavSinkInputPin;
  explicit CWavSinkFilter(const std::wstring& path);

  HRESULT OpenFile();
  HRESULT WriteHeader();
  void CloseFile();
  HRESULT Append(const BYTE* data, long length);
  void EndOfStreamReached();
  void Flushed();

  std::wstring m_path;
  CWavSinkInputPin m_input;
  IUnknown* m_pPosition = nullptr;
  FILE* m_file = nullptr;
  ULONGLONG m_bytesWritten = 0;
  bool m_endOfStream = false;
  int m_endOfStreamCount = 0;
  int m_flushCount = 0;
  HRESULT m_writeError = S_OK;
};

}  // namespace VexaHost
