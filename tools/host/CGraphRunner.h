#pragma once

#include <string>

#include "CWavSinkFilter.h"

namespace VexaHost {

// {D51BD5A1-7548-11CF-A520-0080C77EF58A}: the system's WAVE parser.
extern const CLSID CLSID_WaveParser;

// A graph of the system's filter graph manager: async file source -> WAVE
// parser -> the filter under test (made by its class identifier) -> a
// CWavSinkFilter writing the output file. With the host's own source
// (CWavSourceFilter) in place of the first two, float reaches the filter as
// format tag 3, which the system's parser never offers. Every failing call
// leaves a message in Error() that names the step.
class CGraphRunner {
 public:
  enum class ESource { kWaveParser, kOwnSource };

  CGraphRunner() = default;
  ~CGraphRunner();

  CGraphRunner(const CGraphRunner&) = delete;
  CGraphRunner& operator=(const CGraphRunner&) = delete;

  // Which source Build uses; the WAVE parser by default.
  void SetSource(ESource source) { m_sourceKind = source; }
  HRESULT Build(const std::wstring& inputPath, REFCLSID filterClass, const std::wstring& outputPath);
  // Runs and waits until the sink has the whole stream (or an error event, or the time-out).
  HRESULT RunToEnd(DWORD timeoutMs);
  HRESULT Run();
  HRESULT Pause();
  HRESULT Stop();
  // Back to the start of the stream, through the sink's and the filter's seeking pass-through.
  HRESULT Rewind();
  // Waits for the graph's completion event; E_ABORT on time-out, the error of an abort event.
  HRESULT WaitForCompletion(DWORD timeoutMs);
  // Stops and lets everything go, as a host closing its graph.
  void Release();

  const std::string& Error() const { return m_error; }
  IGraphBuilder* Graph() const { return m_pGraph; }
  IBaseFilter* Filter() const { return m_pFilter; }
  CWavSinkFilter* Sink() const { return m_pSink; }

 private:
  HRESULT Fail(HRESULT hr, const std::string& message);
  void StopEveryFilter();
  HRESULT Connect(IBaseFilter* from, const char* fromName, IBaseFilter* to, const char* toName);
  HRESULT AddFileSourceAndParser(const std::wstring& inputPath);
  HRESULT AddOwnSource(const std::wstring& inputPath);

  IGraphBuilder* m_pGraph = nullptr;
  IMediaControl* m_pControl = nullptr;
  IMediaEventEx* m_pEvents = nullptr;
  ESource m_sourceKind = ESource::kWaveParser;
  IBaseFilter* m_pSource = nullptr;
  IBaseFilter* m_pParser = nullptr;
  IBaseFilter* m_pFilter = nullptr;
  CWavSinkFilter* m_pSink = nullptr;
  std::string m_error;
};

// The first pin of a filter with this direction (one reference), or null.
IPin* FindPin(IBaseFilter* filter, PIN_DIRECTION direction);

}  // namespace VexaHost
