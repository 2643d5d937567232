/*
 * Collects the audio that reaches the end of a DirectShow graph and saves it as a WAV file. Build
 * adds a sample grabber and a null renderer to the graph, ConnectRenderer joins them, and Start
 * empties the collection before a run. While the graph runs, BufferCB appends each buffer under
 * the callback's mutex, which the count getters take as well. Save then joins the format of the
 * grabber's connection with the collected bytes. Before Build there is no callback: the counts are
 * 0, and ConnectRenderer and Save return E_UNEXPECTED.
 */
#include "CGrabberSink.h"

#include <new>

#include "CGraphRunner.h"
#include "CWavFile.h"
#include "HResultText.h"

namespace VexaHost {

const CLSID CLSID_SampleGrabberFilter = {
    0xc1f400a0, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};
const CLSID CLSID_NullRendererFilter = {
    0xc1f400a4, 0x3f08, 0x11d3, {0x9f, 0x0b, 0x00, 0x60, 0x08, 0x03, 0x9e, 0x37}};

namespace {

// ISampleGrabber::SetCallback: 0 calls SampleCB, 1 calls BufferCB.
const LONG kBufferCallback = 1;

}  // namespace

// The grabber's callback: a copy of every buffer, under a lock, since it is
// called on the streaming thread while the host may read the count.
class CGrabberSink::CCallback final : public ISampleGrabberCB {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ISampleGrabberCB)) {
      *object = static_cast<ISampleGrabberCB*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
  }
  // The object deletes itself with its last reference, so it outlives the sink if the grabber
  // still holds one.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE SampleCB(double /*time*/, IMediaSample* /*sample*/) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BufferCB(double /*time*/, BYTE* buffer, LONG length) override {
    // Empty buffers are accepted but not counted.
    if (!buffer || length <= 0) return S_OK;
    std::lock_guard<std::mutex> guard(m_mutex);
    try {
      m_data.insert(m_data.end(), buffer, buffer + length);
    } catch (...) {
      // An exception must not leave a COM method, so running out of memory is only noted here. The
      // stream goes on and the buffer is still counted; CopyData reports the loss later.
      m_failed = true;
    }
    ++m_buffers;
    return S_OK;
  }

  void Clear() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_data.clear();
    m_buffers = 0;
    m_failed = false;
  }
  ULONGLONG Bytes() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_data.size();
  }
  int Buffers() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_buffers;
  }
  // Copies and leaves the collection as it is, so saving twice is possible. False means that at
  // least one buffer since the last Clear could not be stored.
  bool CopyData(std::vector<BYTE>& data) const {
    std::lock_guard<std::mutex> guard(m_mutex);
    data = m_data;
    return !m_failed;
  }

 private:
  // Starts at 1 for the reference of the creator, which CGrabberSink::Release gives back.
  volatile LONG m_references = 1;
  mutable std::mutex m_mutex;
  std::vector<BYTE> m_data;
  int m_buffers = 0;
  bool m_failed = false;
};

CGrabberSink::CGrabberSink() = default;

CGrabberSink::~CGrabberSink() { Release(); }

// Runs from the destructor and at the start of Build, also after a Build that stopped halfway, so
// each pointer is tested and then nulled. The grabber is told to drop the callback before the sink
// gives up its own reference to it.
void CGrabberSink::Release() {
  if (m_pGrabber) {
    m_pGrabber->SetCallback(nullptr, kBufferCallback);
    m_pGrabber->Release();
  }
  m_pGrabber = nullptr;
  if (m_pGrabberFilter) m_pGrabberFilter->Release();
  m_pGrabberFilter = nullptr;
  if (m_pRenderer) m_pRenderer->Release();
  m_pRenderer = nullptr;
  if (m_pCallback) m_pCallback->Release();
  m_pCallback = nullptr;
}

HRESULT CGrabberSink::Build(IGraphBuilder* graph, std::string& error) {
  // A second Build starts from nothing. When a later step fails, what was made so far stays in the
  // members until the next Release.
  Release();
  HRESULT hr = CoCreateInstance(CLSID_SampleGrabberFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&m_pGrabberFilter));
  if (FAILED(hr)) {
    error = "cannot create the sample grabber: " + HResultText(hr);
    return hr;
  }
  hr = m_pGrabberFilter->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&m_pGrabber));
  if (FAILED(hr)) {
    error = "the sample grabber offers no ISampleGrabber: " + HResultText(hr);
    return hr;
  }
  m_pCallback = new (std::nothrow) CCallback();
  if (!m_pCallback) {
    error = "cannot create the grabber's callback";
    return E_OUTOFMEMORY;
  }
  // Any audio type: what the filter under test offers decides.
  AM_MEDIA_TYPE audio = {};
  audio.majortype = MEDIATYPE_Audio;
  hr = m_pGrabber->SetMediaType(&audio);
  // One-shot mode would stop after the first sample. The grabber's own buffering stays off because
  // BufferCB keeps the copies.
  if (SUCCEEDED(hr)) hr = m_pGrabber->SetOneShot(FALSE);
  if (SUCCEEDED(hr)) hr = m_pGrabber->SetBufferSamples(FALSE);
  if (SUCCEEDED(hr)) hr = m_pGrabber->SetCallback(m_pCallback, kBufferCallback);
  if (FAILED(hr)) {
    error = "cannot set up the sample grabber: " + HResultText(hr);
    return hr;
  }
  hr = graph->AddFilter(m_pGrabberFilter, L"Sample Grabber");
  if (FAILED(hr)) {
    error = "cannot add the sample grabber: " + HResultText(hr);
    return hr;
  }
  hr = CoCreateInstance(CLSID_NullRendererFilter, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                        reinterpret_cast<void**>(&m_pRenderer));
  if (FAILED(hr)) {
    error = "cannot create the null renderer: " + HResultText(hr);
    return hr;
  }
  hr = graph->AddFilter(m_pRenderer, L"Null Renderer");
  if (FAILED(hr)) error = "cannot add the null renderer: " + HResultText(hr);
  return hr;
}

HRESULT CGrabberSink::ConnectRenderer(IGraphBuilder* graph, std::string& error) {
  if (!m_pGrabberFilter || !m_pRenderer) return E_UNEXPECTED;
  IPin* out = FindPin(m_pGrabberFilter, PINDIR_OUTPUT);
  IPin* in = FindPin(m_pRenderer, PINDIR_INPUT);
  // ConnectDirect puts no other filter in between, and the null type leaves the choice to the two
  // pins. A pin that was not found gives VFW_E_NOT_FOUND, and one that was found is released
  // either way.
  HRESULT hr = out && in ? graph->ConnectDirect(out, in, nullptr) : VFW_E_NOT_FOUND;
  if (out) out->Release();
  if (in) in->Release();
  if (FAILED(hr)) error = "cannot connect the sample grabber to the null renderer: " + HResultText(hr);
  return hr;
}

void CGrabberSink::Start() {
  // To be called before the graph runs, since it discards the buffers and the failure mark of an
  // earlier run.
  if (m_pCallback) m_pCallback->Clear();
}

ULONGLONG CGrabberSink::BytesCollected() const { return m_pCallback ? m_pCallback->Bytes() : 0; }

int CGrabberSink::BufferCount() const { return m_pCallback ? m_pCallback->Buffers() : 0; }

HRESULT CGrabberSink::Save(const std::wstring& path, std::string& error) const {
  if (!m_pGrabber || !m_pCallback) return E_UNEXPECTED;
  AM_MEDIA_TYPE type = {};
  // The format comes from the live connection, so Save has to run while the grabber is still
  // connected.
  HRESULT hr = m_pGrabber->GetConnectedMediaType(&type);
  if (FAILED(hr)) {
    error = "the sample grabber has no connection format: " + HResultText(hr);
    return hr;
  }
  CWavFile file;
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  // The order matters: cbSize may be read only once the block is known to hold a whole
  // WAVEFORMATEX. With its 18 bytes and a cbSize of 22, the block must have at least 40.
  if (!format || type.cbFormat < sizeof(WAVEFORMATEX) ||
      type.cbFormat < sizeof(WAVEFORMATEX) + format->cbSize) {
    hr = VFW_E_INVALIDMEDIATYPE;
    error = "the sample grabber's connection format is no WAVEFORMATEX";
  } else {
    // PCM takes the classic 16-byte chunk; every other tag the whole block.
    const size_t length = format->wFormatTag == WAVE_FORMAT_PCM ? 16 : sizeof(WAVEFORMATEX) + format->cbSize;
    file.SetFormatBytes(type.pbFormat, length);
  }
  // The caller owns the format block and pUnk of the returned type. They are freed before the
  // check of hr, so a rejected format does not leak them.
  if (type.pbFormat) CoTaskMemFree(type.pbFormat);
  if (type.pUnk) type.pUnk->Release();
  if (FAILED(hr)) return hr;
  // A recording with a lost buffer is refused as a whole, since a gap in the file would go
  // unnoticed.
  if (!m_pCallback->CopyData(file.Data())) {
    error = "out of memory while collecting the grabber's buffers";
    return E_OUTOFMEMORY;
  }
  if (!file.Write(path, error)) return E_FAIL;
  return S_OK;
}

}  // namespace VexaHost
