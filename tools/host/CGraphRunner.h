#pragma once

#include <string>

#include "CGrabberSink.h"
#include "CWavSinkFilter.h"

namespace VexaHost {

// {D51BD5A1-7548-11CF-A520-0080C77EF58A}: the system's WAVE parser.
extern const CLSID CLSID_WaveParser;

// A graph of the system's filter graph manager: async file source -> WAVE
// parser -> the filter under test (made by its class identifier) -> a
// CWavSinkFilter writing the output file. With the host's own source
// (CWavSourceFilter) in place of the first two, float reaches the filter as
// format tag 3, which the system's parser never offers. With the grabber sink
// the filter feeds the system's Sample Grabber and Null Renderer instead, and
// Stop writes what the grabber's callback collected. The graph runs on the
// system clock, or on none (as fast as the filters go) after SetClock(false).
// Every failing call leaves a message in Error() that names the step.
class CGraphRunner {
 public:
  enum class ESource { kWaveParser, kOwnSource };
  enum class ESink { kWavSink, kGrabber };

  CGraphRunner() = default;
  ~CGraphRunner();

  CGraphRunner(const CGraphRunner&) = delete;
  CGraphRunner& operator=(const CGraphRunner&) = delete;

  // Which source Build uses; the WAVE parser by default.
  void SetSource(ESource source) { m_sourceKind = source; }
  // Which sink Build uses; the WAV sink by default.
  void SetSink(ESink sink) { m_sinkKind = sink; }
  // Whether Build gives the graph a reference clock; true by default.
  void SetClock(bool useClock) { m_useClock = useClock; }
  HRESULT Build(const std::wstring& inputPath, REFCLSID filterClass, const std::wstring& outputPath);
  // Runs and waits until the sink has the whole stream (or an error event, or the time-out).
  HRESULT RunToEnd(DWORD timeoutMs);
  HRESULT Run();
  HRESULT Pause();
  // With the grabber sink, the output file is written once the graph stopped.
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
  // The WAV sink, null with the grabber sink.
  CWavSinkFilter* Sink() const { return m_pSink; }
  // The grabber sink, null with the WAV sink.
  const CGrabberSink* Grabber() const { return m_sinkKind == ESink::kGrabber ? &m_grabber : nullptr; }
  // The audio bytes that reached the sink in the last run.
  ULONGLONG BytesWritten() const;

 private:
  HRESULT Fail(HRESULT hr, const std::string& message);
  void StopEveryFilter();
  HRESULT Connect(IBaseFilter* from, const char* fromName, IBaseFilter* to, const char* toName);
  HRESULT AddFileSourceAndParser(const std::wstring& inputPath);
  HRESULT AddOwnSource(const std::wstring& inputPath);
  HRESULT AddSink(const std::wstring& outputPath);
  HRESULT ConnectSink();
  // Before a start from Stopped.
  void StartingFromStopped();

  IGraphBuilder* m_pGraph = nullptr;
  IMediaControl* m_pControl = nullptr;
  IMediaEventEx* m_pEvents = nullptr;
  ESource m_sourceKind = ESource::kWaveParser;
  ESink m_sinkKind = ESink::kWavSink;
  bool m_useClock = true;
  std::wstring m_outputPath;
  IBaseFilter* m_pSource = nullptr;
  IBaseFilter* m_pParser = nullptr;
  IBaseFilter* m_pFilter = nullptr;
  CWavSinkFilter* m_pSink = nullptr;
  CGrabberSink m_grabber;
  std::string m_error;
};

// The first pin of a filter with this direction (one reference), or null.
IPin* FindPin(IBaseFilter* filter, PIN_DIRECTION direction);

}  // namespace VexaHost
