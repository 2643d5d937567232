/*
 * Records the audio arriving at one input pin into a WAV file, following the filter's state
 * changes. Pause from Stopped opens the file with a header for zero bytes, Receive passes each
 * sample to Append, and end of stream and Stop write the header again with the real size. The
 * filter hands itself to the pin as its lock, so state changes and arriving data take turns on the
 * file and its counters.
 */
#include "CWavSinkFilter.h"

#include <new>

#include "CWavFile.h"
#include "Sdk/DirectShow/CPosPassThru.h"

namespace VexaHost {

namespace {

// {82C2CC52-A1D1-4CFD-9D75-C1687AB0DB5A}
const CLSID kSinkClassId = {0x82c2cc52, 0xa1d1, 0x4cfd, {0x9d, 0x75, 0xc1, 0x68, 0x7a, 0xb0, 0xdb, 0x5a}};

}  // namespace

CWavSinkInputPin::CWavSinkInputPin(CWavSinkFilter* filter, DS::CCritSec* lock, HRESULT* result)
    : CBaseInputPin(L"WAV sink input", filter, lock, result, L"Input"), m_pOwner(filter) {}

HRESULT CWavSinkInputPin::CheckMediaType(const DS::CMediaType* type) {
  if (!type) return E_POINTER;
  if (!IsEqualGUID(type->majortype, MEDIATYPE_Audio) || !IsEqualGUID(type->formattype, FORMAT_WaveFormatEx) ||
      type->cbFormat < sizeof(WAVEFORMATEX))
    return VFW_E_TYPE_NOT_ACCEPTED;
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type->pbFormat);
  // The length was checked above, so cbSize can be read here. An extensible block with cbSize 22
  // must have 18 + 22 = 40 bytes; WriteHeader later copies that many without checking again.
  if (format->nBlockAlign == 0 || type->cbFormat < sizeof(WAVEFORMATEX) + format->cbSize)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWavSinkInputPin::Receive(IMediaSample* sample) {
  DS::CAutoLock lock(m_pLock);
  HRESULT hr = CBaseInputPin::Receive(sample);
  // S_FALSE also ends here, so a sample the base class does not take with S_OK is not written.
  if (hr != S_OK) return hr;
  BYTE* data = nullptr;
  hr = sample->GetPointer(&data);
  if (FAILED(hr)) return hr;
  return m_pOwner->Append(data, sample->GetActualDataLength());
}

HRESULT STDMETHODCALLTYPE CWavSinkInputPin::EndOfStream() {
  DS::CAutoLock lock(m_pLock);
  const HRESULT hr = CheckStreaming();
  // S_FALSE is answered with S_OK, and the end of stream is then neither counted nor signalled.
  if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
  m_pOwner->EndOfStreamReached();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWavSinkInputPin::BeginFlush() {
  DS::CAutoLock lock(m_pLock);
  // Forgets an earlier end of stream, so the next Run does not report completion for it. Audio
  // already written stays in the file.
  m_pOwner->Flushed();
  return CBaseInputPin::BeginFlush();
}

HRESULT CWavSinkFilter::Create(const std::wstring& path, CWavSinkFilter** sink) {
  if (!sink) return E_POINTER;
  *sink = nullptr;
  try {
    *sink = new CWavSinkFilter(path);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  (*sink)->AddRef();
  return S_OK;
}

CWavSinkFilter::CWavSinkFilter(const std::wstring& path)
    : CBaseFilter(L"WAV sink", nullptr, this, kSinkClassId), m_path(path), m_input(this, this, nullptr) {}

CWavSinkFilter::~CWavSinkFilter() {
  // Finishes the file if the filter goes without a Stop. It has to happen in this body, while
  // m_input still exists, because the header is built from its media type.
  CloseFile();
  if (m_pPosition) m_pPosition->Release();
}

HRESULT STDMETHODCALLTYPE CWavSinkFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IAMFilterMiscFlags))
    return DS::GetInterface(static_cast<IAMFilterMiscFlags*>(this), object);
  if (IsEqualIID(iid, IID_IMediaSeeking) || IsEqualIID(iid, IID_IMediaPosition)) {
    DS::CAutoLock lock(this);
    // Made on the first request and kept until the destructor, so later requests reach the same
    // object.
    if (!m_pPosition) {
      const HRESULT hr = DS::CreatePosPassThru(GetOwner(), &m_input, &m_pPosition);
      if (FAILED(hr)) {
        *object = nullptr;
        return hr;
      }
    }
    return m_pPosition->QueryInterface(iid, object);
  }
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE CWavSinkFilter::GetMiscFlags() { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

DS::CBasePin* CWavSinkFilter::GetPin(int n) { return n == 0 ? &m_input : nullptr; }

HRESULT STDMETHODCALLTYPE CWavSinkFilter::Stop() {
  DS::CAutoLock lock(this);
  const HRESULT hr = CBaseFilter::Stop();
  CloseFile();
  m_endOfStream = false;
  return hr;
}

HRESULT STDMETHODCALLTYPE CWavSinkFilter::Pause() {
  DS::CAutoLock lock(this);
  if (m_State == State_Stopped && m_input.IsConnected()) {
    // Opened before the base class changes state: if the file cannot be created, the filter
    // remains stopped. A pause from Running skips this and keeps the current file.
    const HRESULT hr = OpenFile();
    if (FAILED(hr)) return hr;
  }
  return CBaseFilter::Pause();
}

HRESULT STDMETHODCALLTYPE CWavSinkFilter::Run(REFERENCE_TIME start) {
  DS::CAutoLock lock(this);
  const HRESULT hr = CBaseFilter::Run(start);
  if (FAILED(hr)) return hr;
  // Nothing will ever arrive on an unconnected input.
  if (m_endOfStream || !m_input.IsConnected()) NotifyEvent(EC_COMPLETE, S_OK, 0);
  return hr;
}

HRESULT CWavSinkFilter::OpenFile() {
  // A file still open gets its final header from the old byte count, so this must come before the
  // counters are reset.
  CloseFile();
  m_bytesWritten = 0;
  m_endOfStream = false;
  m_endOfStreamCount = 0;
  m_flushCount = 0;
  m_writeError = S_OK;
  m_file = _wfopen(m_path.c_str(), L"wb");
  if (!m_file) return HRESULT_FROM_WIN32(ERROR_CANNOT_MAKE);
  return WriteHeader();
}

HRESULT CWavSinkFilter::WriteHeader() {
  if (!m_file) return S_OK;
  const DS::CMediaType& type = m_input.CurrentMediaType();
  const auto* format = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
  // PCM takes the classic 16-byte chunk; every other tag the whole block.
  const size_t length = format->wFormatTag == WAVE_FORMAT_PCM ? 16 : sizeof(WAVEFORMATEX) + format->cbSize;
  const std::vector<BYTE> header = WavHeader(type.pbFormat, length, static_cast<DWORD>(m_bytesWritten));
  // Overwrites the header in place, then returns to the end so that Append continues after the
  // audio. This works because the header's length depends on the format alone, which must not
  // change while the file is open. The flush makes the new sizes visible to other readers before
  // the file is closed.
  if (std::fseek(m_file, 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), m_file) != header.size() ||
      std::fseek(m_file, 0, SEEK_END) != 0 || std::fflush(m_file) != 0)
    return E_FAIL;
  return S_OK;
}

void CWavSinkFilter::CloseFile() {
  if (!m_file) return;
  // The pad byte waits until closing, since audio may still follow an earlier header update. It is
  // left out of m_bytesWritten because WavHeader adds it to the RIFF size itself.
  if ((m_bytesWritten & 1) && std::fputc(0, m_file) == EOF && m_writeError == S_OK) m_writeError = E_FAIL;
  const HRESULT hr = WriteHeader();
  if (FAILED(hr) && m_writeError == S_OK) m_writeError = hr;
  std::fclose(m_file);
  m_file = nullptr;
}

HRESULT CWavSinkFilter::Append(const BYTE* data, long length) {
  if (!m_file || length <= 0) return S_OK;
  if (std::fwrite(data, 1, static_cast<size_t>(length), m_file) != static_cast<size_t>(length)) {
    // Keeps the first failure; later ones do not replace it.
    if (m_writeError == S_OK) m_writeError = E_FAIL;
    NotifyEvent(EC_ERRORABORT, E_FAIL, 0);
    return E_FAIL;
  }
  m_bytesWritten += static_cast<ULONGLONG>(length);
  return S_OK;
}

void CWavSinkFilter::EndOfStreamReached() {
  ++m_endOfStreamCount;
  // The sizes are written before EC_COMPLETE, so whoever reacts to the event finds them in the
  // file. While paused no event is sent, and Run sends it later from m_endOfStream.
  const HRESULT hr = WriteHeader();
  if (FAILED(hr) && m_writeError == S_OK) m_writeError = hr;
  m_endOfStream = true;
  if (m_State == State_Running) NotifyEvent(EC_COMPLETE, S_OK, 0);
}

void CWavSinkFilter::Flushed() {
  ++m_flushCount;
  m_endOfStream = false;
}

}  // namespace VexaHost
