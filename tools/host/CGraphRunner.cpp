/*
 * Builds, drives and tears down a DirectShow graph around one filter. Build checks both paths,
 * adds source, filter and sink, joins them pin by pin from the source down and settles the clock;
 * Run, Pause, Stop and Rewind then act on the finished graph. The source, sink and clock choices
 * must be made before Build, and the sink choice kept until Release, because Stop and BytesWritten
 * look at it again. A step that fails keeps its text in m_error and leaves the partly built graph
 * for Release, which also runs in Build and in the destructor.
 */
#include "CGraphRunner.h"

#include "CWavSourceFilter.h"
#include "HResultText.h"

namespace VexaHost {

const CLSID CLSID_WaveParser = {0xd51bd5a1, 0x7548, 0x11cf, {0xa5, 0x20, 0x00, 0x80, 0xc7, 0x7e, 0xf5, 0x8a}};

namespace {

// Takes the pointer by reference so that the member itself becomes null: a second Release then
// does nothing, and the "no graph" checks in Run, Stop and the others work.
template <typename T>
void SafeRelease(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// A GUID in braces takes 38 characters and a terminator, so the 64 here leave room and the call
// cannot run short.
std::string GuidText(REFGUID id) {
  WCHAR text[64] = {};
  StringFromGUID2(id, text, 64);
  return Narrow(text);
}

}  // namespace

// Does not ask whether the pin is already connected, so a filter with two outputs yields its first
// one at each call.
IPin* FindPin(IBaseFilter* filter, PIN_DIRECTION direction) {
  IEnumPins* pins = nullptr;
  if (FAILED(filter->EnumPins(&pins))) return nullptr;
  IPin* found = nullptr;
  IPin* pin = nullptr;
  // found is tested before Next, so no further pin is fetched once one matches. The match keeps
  // the reference Next gave it, which passes to the caller; the others are released at once.
  while (!found && pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION pinDirection;
    if (SUCCEEDED(pin->QueryDirection(&pinDirection)) && pinDirection == direction)
      found = pin;
    else
      pin->Release();
  }
  pins->Release();
  return found;
}

CGraphRunner::~CGraphRunner() { Release(); }

// Hands hr back unchanged, so that a caller can record the message and return in one statement.
HRESULT CGraphRunner::Fail(HRESULT hr, const std::string& message) {
  m_error = message + ": " + HResultText(hr);
  return hr;
}

// Releasing first makes Build repeatable on the same runner. COM must already be initialised on
// the calling thread.
HRESULT CGraphRunner::Build(const std::wstring& inputPath, REFCLSID filterClass,
                            const std::wstring& outputPath) {
  Release();
  m_error.clear();
  const DWORD attributes = GetFileAttributesW(inputPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return Fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "input file '" + Narrow(inputPath) + "' not found");

  // Found out now rather than when the graph starts and the sink opens it.
  HANDLE probe = CreateFileW(outputPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE)
    return Fail(HRESULT_FROM_WIN32(GetLastError()), "cannot create output file '" + Narrow(outputPath) + "'");
  // The probe shares the file with nobody, so it must be closed before the sink opens the same
  // path. It leaves an empty file there even when a later step fails.
  CloseHandle(probe);

  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&m_pGraph));
  if (FAILED(hr)) return Fail(hr, "cannot create the filter graph manager");
  m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl));
  m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvents));
  // The two queries above are judged by their pointers: Release left both members null, and a
  // failed query keeps them so.
  if (!m_pControl || !m_pEvents)
    return Fail(E_NOINTERFACE, "the filter graph manager lacks media control or events");

  hr = m_sourceKind == ESource::kOwnSource ? AddOwnSource(inputPath) : AddFileSourceAndParser(inputPath);
  // The helper has already stored its message; calling Fail again would replace the more exact
  // text.
  if (FAILED(hr)) return hr;

  hr = CoCreateInstance(filterClass, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                        reinterpret_cast<void**>(&m_pFilter));
  if (FAILED(hr)) return Fail(hr, "cannot create the filter " + GuidText(filterClass));
  hr = m_pGraph->AddFilter(m_pFilter, L"Filter under test");
  if (FAILED(hr)) return Fail(hr, "cannot add the filter under test");

  hr = AddSink(outputPath);
  if (FAILED(hr)) return hr;

  // ConnectDirect needs both filters in the graph, so connecting waits until all are added. It
  // goes from the source down, giving each filter its input format before its output is used.
  if (m_sourceKind == ESource::kOwnSource) {
    hr = Connect(m_pSource, "WAV source", m_pFilter, "filter under test");
  } else {
    hr = Connect(m_pSource, "file source", m_pParser, "WAVE parser");
    if (SUCCEEDED(hr)) hr = Connect(m_pParser, "WAVE parser", m_pFilter, "filter under test");
  }
  if (SUCCEEDED(hr)) hr = ConnectSink();
  if (FAILED(hr)) return hr;

  IMediaFilter* timing = nullptr;
  hr = m_pGraph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing));
  if (FAILED(hr)) return Fail(hr, "the filter graph manager offers no IMediaFilter");
  if (m_useClock) {
    hr = m_pGraph->SetDefaultSyncSource();
  } else {
    // With no clock a renderer does not wait for a sample's time, so the stream goes through as
    // fast as it is processed.
    hr = timing->SetSyncSource(nullptr);
  }
  timing->Release();
  return FAILED(hr)
             ? Fail(hr, m_useClock ? "cannot give the graph its clock" : "cannot take the graph's clock")
             : S_OK;
}

HRESULT CGraphRunner::AddSink(const std::wstring& outputPath) {
  // Kept for Stop, which needs the path when the grabber's buffers are saved; the WAV sink gets it
  // directly.
  m_outputPath = outputPath;
  if (m_sinkKind == ESink::kGrabber) {
    std::string error;
    const HRESULT hr = m_grabber.Build(m_pGraph, error);
    if (FAILED(hr)) m_error = error;
    return hr;
  }
  HRESULT hr = CWavSinkFilter::Create(outputPath, &m_pSink);
  if (FAILED(hr)) return Fail(hr, "cannot create the WAV sink");
  hr = m_pGraph->AddFilter(m_pSink, L"WAV sink");
  if (FAILED(hr)) return Fail(hr, "cannot add the WAV sink");
  return S_OK;
}

HRESULT CGraphRunner::ConnectSink() {
  if (m_sinkKind == ESink::kWavSink) return Connect(m_pFilter, "filter under test", m_pSink, "WAV sink");
  HRESULT hr = Connect(m_pFilter, "filter under test", m_grabber.Grabber(), "sample grabber");
  if (FAILED(hr)) return hr;
  // Comes second because the grabber needs its input connected before it can be joined to the
  // renderer.
  std::string error;
  hr = m_grabber.ConnectRenderer(m_pGraph, error);
  if (FAILED(hr)) m_error = error;
  return hr;
}

// Keeps the grabber's data across a pause: Pause from Stopped clears it, and a following Run finds
// the graph paused and leaves the buffers collected so far.
void CGraphRunner::StartingFromStopped() {
  OAFilterState state = State_Stopped;
  // A graph in transition answers VFW_S_STATE_INTERMEDIATE; only a stopped one starts anew.
  if (m_pControl->GetState(0, &state) != E_FAIL && state == State_Stopped) m_grabber.Start();
}

ULONGLONG CGraphRunner::BytesWritten() const {
  if (m_sinkKind == ESink::kGrabber) return m_grabber.BytesCollected();
  return m_pSink ? m_pSink->BytesWritten() : 0;
}

HRESULT CGraphRunner::AddFileSourceAndParser(const std::wstring& inputPath) {
  HRESULT hr = CoCreateInstance(CLSID_AsyncReader, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&m_pSource));
  if (FAILED(hr)) return Fail(hr, "cannot create the file source");
  IFileSourceFilter* fileSource = nullptr;
  // One check after the block covers both a missing interface and a failed Load. The file is
  // loaded before connecting, since the reader has no stream to offer until then.
  hr = m_pSource->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&fileSource));
  if (SUCCEEDED(hr)) {
    hr = fileSource->Load(inputPath.c_str(), nullptr);
    fileSource->Release();
  }
  if (FAILED(hr)) return Fail(hr, "cannot open input file '" + Narrow(inputPath) + "'");
  hr = m_pGraph->AddFilter(m_pSource, L"File source");
  if (FAILED(hr)) return Fail(hr, "cannot add the file source");

  hr = CoCreateInstance(CLSID_WaveParser, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                        reinterpret_cast<void**>(&m_pParser));
  if (FAILED(hr)) return Fail(hr, "cannot create the WAVE parser");
  hr = m_pGraph->AddFilter(m_pParser, L"WAVE parser");
  if (FAILED(hr)) return Fail(hr, "cannot add the WAVE parser");

  return S_OK;
}

HRESULT CGraphRunner::AddOwnSource(const std::wstring& inputPath) {
  CWavSourceFilter* source = nullptr;
  std::string error;
  HRESULT hr = CWavSourceFilter::Create(inputPath, &source, error);
  if (FAILED(hr)) return Fail(hr, "cannot read input file '" + Narrow(inputPath) + "': " + error);
  // m_pSource takes over the reference from Create, so there is no AddRef. m_pParser stays null
  // with this source.
  m_pSource = source;
  hr = m_pGraph->AddFilter(m_pSource, L"WAV source");
  return FAILED(hr) ? Fail(hr, "cannot add the WAV source") : S_OK;
}

// Builds its message from both names, for example "cannot connect the WAV source to the filter
// under test". The pin references are held just for the call, as connected pins keep each other.
HRESULT CGraphRunner::Connect(IBaseFilter* from, const char* fromName, IBaseFilter* to, const char* toName) {
  const std::string what = std::string("cannot connect the ") + fromName + " to the " + toName;
  IPin* out = FindPin(from, PINDIR_OUTPUT);
  if (!out) return Fail(VFW_E_NOT_FOUND, what + " (the " + fromName + " has no output pin)");
  IPin* in = FindPin(to, PINDIR_INPUT);
  if (!in) {
    out->Release();
    return Fail(VFW_E_NOT_FOUND, what + " (the " + toName + " has no input pin)");
  }
  // Directly: no converter may slip in between.
  const HRESULT hr = m_pGraph->ConnectDirect(out, in, nullptr);
  out->Release();
  in->Release();
  return FAILED(hr) ? Fail(hr, what) : S_OK;
}

HRESULT CGraphRunner::Run() {
  if (!m_pControl) return Fail(E_UNEXPECTED, "no graph");
  StartingFromStopped();
  // Run may answer S_FALSE while filters are still getting ready; that counts as success, and the
  // caller sees S_OK.
  const HRESULT hr = m_pControl->Run();
  if (FAILED(hr)) {
    StopEveryFilter();
    return Fail(hr, "cannot run the graph");
  }
  return S_OK;
}

HRESULT CGraphRunner::Pause() {
  if (!m_pControl) return Fail(E_UNEXPECTED, "no graph");
  StartingFromStopped();
  const HRESULT hr = m_pControl->Pause();
  if (FAILED(hr)) {
    StopEveryFilter();
    return Fail(hr, "cannot pause the graph");
  }
  return S_OK;
}

// The graph stops before Save, so that no more buffers arrive while they are written. Release
// stops without saving, so a grabber run needs this call to fill the output file.
HRESULT CGraphRunner::Stop() {
  if (!m_pControl) return Fail(E_UNEXPECTED, "no graph");
  HRESULT hr = m_pControl->Stop();
  if (FAILED(hr)) return Fail(hr, "cannot stop the graph");
  if (m_sinkKind == ESink::kGrabber) {
    std::string error;
    hr = m_grabber.Save(m_outputPath, error);
    if (FAILED(hr)) return Fail(hr, "cannot write the output file: " + error);
  }
  return S_OK;
}

HRESULT CGraphRunner::Rewind() {
  if (!m_pGraph) return Fail(E_UNEXPECTED, "no graph");
  IMediaSeeking* seeking = nullptr;
  HRESULT hr = m_pGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking));
  if (FAILED(hr)) return Fail(hr, "the graph offers no seeking");
  LONGLONG start = 0;
  // NoPositioning leaves the stop position as it was; only the current position moves to 0.
  hr = seeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  seeking->Release();
  return FAILED(hr) ? Fail(hr, "cannot seek to the start") : S_OK;
}

HRESULT CGraphRunner::WaitForCompletion(DWORD timeoutMs) {
  if (!m_pEvents) return Fail(E_UNEXPECTED, "no graph");
  // One deadline serves the whole wait, so other events do not extend it: with 5000 ms and an
  // event after 1200, the next GetEvent gets 3800. A time-out of 0 fails before any event is read.
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return Fail(E_ABORT, "the stream did not end in time");
    long code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    const HRESULT hr = m_pEvents->GetEvent(&code, &param1, &param2, static_cast<long>(deadline - now));
    // Here E_ABORT means that GetEvent ran out of time; the check at the top of the loop then
    // reports it.
    if (hr == E_ABORT) continue;
    if (FAILED(hr)) return Fail(hr, "cannot read the graph's events");
    // Events can carry allocated strings, so each one fetched is freed. In the error events below
    // param1 is a plain HRESULT and can still be read afterwards.
    m_pEvents->FreeEventParams(code, param1, param2);
    if (code == EC_COMPLETE) return S_OK;
    if (code == EC_ERRORABORT || code == EC_STREAM_ERROR_STOPPED || code == EC_ERRORABORTEX)
      return Fail(static_cast<HRESULT>(param1), "streaming stopped on an error");
    if (code == EC_USERABORT) return Fail(E_ABORT, "streaming was aborted");
  }
}

// Asks the sink for its write error even after a normal end of stream, since completion alone does
// not prove the file was written. The graph is not stopped here, not even after a time-out.
HRESULT CGraphRunner::RunToEnd(DWORD timeoutMs) {
  HRESULT hr = Run();
  if (SUCCEEDED(hr)) hr = WaitForCompletion(timeoutMs);
  if (SUCCEEDED(hr) && m_pSink && FAILED(m_pSink->WriteError()))
    hr = Fail(m_pSink->WriteError(), "cannot write the output file");
  return hr;
}

void CGraphRunner::StopEveryFilter() {
  if (m_pControl) m_pControl->Stop();
  // When Run fails half-way, Wine's graph leaves the filters it had paused as
  // they are and its Stop does nothing; a pin that is not stopped refuses to
  // disconnect, and Wine's graph then loops forever while it is released.
  if (!m_pGraph) return;
  IEnumFilters* filters = nullptr;
  if (FAILED(m_pGraph->EnumFilters(&filters))) return;
  IBaseFilter* filter = nullptr;
  while (filters->Next(1, &filter, nullptr) == S_OK) {
    FILTER_STATE state = State_Stopped;
    // A filter that cannot tell its state is stopped too, rather than taken to be stopped.
    if (FAILED(filter->GetState(0, &state)) || state != State_Stopped) filter->Stop();
    filter->Release();
  }
  filters->Release();
}

// Filters stop before any reference goes, and the graph is released last because StopEveryFilter
// lists them through it. The choices and the error text survive.
void CGraphRunner::Release() {
  StopEveryFilter();
  SafeRelease(m_pEvents);
  SafeRelease(m_pControl);
  SafeRelease(m_pSource);
  SafeRelease(m_pParser);
  SafeRelease(m_pFilter);
  SafeRelease(m_pSink);
  m_grabber.Release();
  SafeRelease(m_pGraph);
}

}  // namespace VexaHost
