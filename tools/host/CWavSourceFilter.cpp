/*
 * Plays a WAV file into a filter graph from a worker thread. Open fixes the single media type the
 * pin offers, Active rewinds the reader and starts the thread, and Stream fills, stamps and
 * delivers buffers until the data ends or Inactive stops it. The reader has no lock, so its
 * position belongs to the thread between Active and Inactive.
 */
#include "CWavSourceFilter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace VexaHost {

namespace {

// {5E3A1B76-2C0F-4A8B-9C1E-7A0D4B6F3E21}
const CLSID kSourceClassId = {0x5e3a1b76, 0x2c0f, 0x4a8b, {0x9c, 0x1e, 0x7a, 0x0d, 0x4b, 0x6f, 0x3e, 0x21}};

// The audio subtype of a format tag: {tag-0000-0010-8000-00AA00389B71}.
GUID AudioSubtype(WORD tag) {
  // These subtypes differ in Data1 alone, so tag 3 yields MEDIASUBTYPE_IEEE_FLOAT.
  GUID subtype = MEDIASUBTYPE_PCM;
  subtype.Data1 = tag;
  return subtype;
}

// REFERENCE_TIME counts units of 100 ns.
const REFERENCE_TIME kSecond = 10000000;
const uint64_t kMaxBufferBytes = 1 << 20;

}  // namespace

CWavSourceOutputPin::CWavSourceOutputPin(CWavSourceFilter* filter, DS::CCritSec* lock)
    : CBaseOutputPin(L"WAV source output", filter, lock, nullptr, L"Output"), m_pOwner(filter) {}

CWavSourceOutputPin::~CWavSourceOutputPin() { Inactive(); }

HRESULT CWavSourceOutputPin::CheckMediaType(const DS::CMediaType* type) {
  if (!type) return E_POINTER;
  return *type == m_pOwner->Type() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CWavSourceOutputPin::GetMediaType(int position, DS::CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  return type->Set(m_pOwner->Type());
}

HRESULT CWavSourceOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
  if (!allocator || !request) return E_POINTER;
  const WAVEFORMATEX& format = m_pOwner->Reader().Format();
  // A second a buffer: under Wine each delivered sample costs about as much as
  // 0.1 s of data, which made streaming slower than a command-line tool. Capped
  // for a format with a huge rate or block; at least one block.
  const uint64_t second = static_cast<uint64_t>(format.nSamplesPerSec) * format.nBlockAlign;
  const uint64_t block = format.nBlockAlign > 0 ? format.nBlockAlign : 1;
  // 48000 Hz with 4-byte blocks gives 48000 frames, or 192000 bytes. With 12-byte blocks at the
  // cap it is 1048576 / 12 = 87381 frames, or 1048572 bytes, so a buffer holds whole blocks.
  const uint64_t frames = std::max<uint64_t>(std::min(second, kMaxBufferBytes) / block, 1);
  request->cBuffers = 4;
  request->cbBuffer = static_cast<long>(frames * block);
  request->cbAlign = 1;
  request->cbPrefix = 0;
  ALLOCATOR_PROPERTIES actual = {};
  const HRESULT hr = allocator->SetProperties(request, &actual);
  if (FAILED(hr)) return hr;
  // The allocator may grant less than requested, but Stream needs room for one block, as it rounds
  // the buffer size down to whole blocks.
  return actual.cbBuffer >= format.nBlockAlign ? S_OK : E_FAIL;
}

HRESULT CWavSourceOutputPin::Active() {
  const HRESULT hr = CBaseOutputPin::Active();
  if (FAILED(hr)) return hr;
  if (m_thread) return S_OK;
  // Each start from Stopped plays the file from its beginning.
  if (!m_pOwner->Reader().Rewind()) return E_FAIL;
  // Cleared before the thread exists; otherwise it could see the flag of the previous stop and end
  // at once.
  m_stop = false;
  m_thread = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
  return m_thread ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

HRESULT CWavSourceOutputPin::Inactive() {
  // The order matters: set the flag, wake the thread, then wait for it. Waiting first could hang
  // on a thread blocked in GetDeliveryBuffer. A second call finds no thread, which lets both
  // destructors call this.
  m_stop = true;
  // Decommitting wakes the thread if it waits for a buffer.
  const HRESULT hr = Allocator() ? CBaseOutputPin::Inactive() : S_OK;
  if (m_thread) {
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
  }
  return hr;
}

DWORD WINAPI CWavSourceOutputPin::ThreadMain(void* pin) {
  static_cast<CWavSourceOutputPin*>(pin)->Stream();
  return 0;
}

void CWavSourceOutputPin::Stream() {
  CWavReader& reader = m_pOwner->Reader();
  const WAVEFORMATEX& format = reader.Format();
  const uint64_t total = reader.DataBytes();
  const size_t block = format.nBlockAlign;
  uint64_t done = 0;
  bool first = true;
  while (!m_stop && done < total) {
    IMediaSample* sample = nullptr;
    // Leaves without an end of stream, as happens when Inactive decommits the allocator.
    if (FAILED(GetDeliveryBuffer(&sample, nullptr, nullptr, 0)) || !sample) return;
    BYTE* target = nullptr;
    sample->GetPointer(&target);
    // Rounded down so that no frame is split between buffers: 1000 bytes with 12-byte blocks
    // become 996.
    const size_t bytes = reader.Read(target, static_cast<size_t>(sample->GetSize()) / block * block);
    if (bytes == 0) {
      // A read error ends the stream where the file stopped giving data.
      sample->Release();
      break;
    }
    // Computed from the total position, so rounding does not add up and each stop equals the next
    // start. After 192000 bytes of 4-byte blocks at 48000 Hz the start is 10000000, one second.
    REFERENCE_TIME start = static_cast<REFERENCE_TIME>(done / block) * kSecond / format.nSamplesPerSec;
    REFERENCE_TIME stop =
        static_cast<REFERENCE_TIME>((done + bytes) / block) * kSecond / format.nSamplesPerSec;
    sample->SetTime(&start, &stop);
    sample->SetActualDataLength(static_cast<long>(bytes));
    sample->SetSyncPoint(TRUE);
    sample->SetDiscontinuity(first ? TRUE : FALSE);
    first = false;
    const HRESULT hr = Deliver(sample);
    sample->Release();
    // S_FALSE: downstream wants no more (flushing or stopping).
    if (hr != S_OK) return;
    done += bytes;
  }
  if (!m_stop) DeliverEndOfStream();
}

HRESULT CWavSourceFilter::Create(const std::wstring& path, CWavSourceFilter** source, std::string& error) {
  if (!source) return E_POINTER;
  *source = nullptr;
  CWavSourceFilter* filter = nullptr;
  try {
    filter = new CWavSourceFilter();
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // Taken before Open, so that Release destroys the filter when opening fails.
  filter->AddRef();
  if (!filter->Open(path, error)) {
    filter->Release();
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  }
  *source = filter;
  return S_OK;
}

CWavSourceFilter::CWavSourceFilter()
    : CBaseFilter(L"WAV source", nullptr, this, kSourceClassId), m_output(this, this) {}

bool CWavSourceFilter::Open(const std::wstring& path, std::string& error) {
  if (!m_reader.Open(path, error)) return false;
  // Stream divides by both values, so zero is refused here.
  if (m_reader.Format().nBlockAlign == 0 || m_reader.Format().nSamplesPerSec == 0) {
    error = "the input file has no usable format";
    return false;
  }
  WAVEFORMATEX format = m_reader.Format();
  // SampleKind gets the reader's own block because it may look at the SubFormat behind the plain
  // struct, which the local copy lacks. Extensible float comes out as tag 3, with cbSize 0 since
  // the extension is dropped.
  format.wFormatTag = SampleKind(m_reader.Format(), m_reader.FormatLength());
  format.cbSize = 0;
  const GUID subtype = AudioSubtype(format.wFormatTag);
  m_type.SetType(&MEDIATYPE_Audio);
  m_type.SetSubtype(&subtype);
  m_type.SetFormatType(&FORMAT_WaveFormatEx);
  m_type.SetSampleSize(format.nBlockAlign);
  m_type.SetFormat(reinterpret_cast<const BYTE*>(&format), sizeof(format));
  return true;
}

// Ends the thread while the reader and the media type it depends on still exist.
CWavSourceFilter::~CWavSourceFilter() { m_output.Inactive(); }

DS::CBasePin* CWavSourceFilter::GetPin(int n) { return n == 0 ? &m_output : nullptr; }

}  // namespace VexaHost
