/*
 * Provides a source and a sink whose answers tests set through public fields, and a chain that
 * puts the pass-through filter between them. The source offers its types, settles the buffer sizes
 * and delivers bytes with Send; the sink records the bytes, flushes, ends of stream and allocators
 * that reach it. Pins are connected directly, without a filter graph manager, so CTestChain itself
 * orders the state changes and undoes the connections.
 */
#include "Support/TestFilters.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace VexaTest {

namespace {

// {EBD510C1-605F-4E2E-BB21-31157D6A90DB}: both test filters; no one creates them by class.
const CLSID kTestFilterClass = {0xebd510c1, 0x605f, 0x4e2e, {0xbb, 0x21, 0x31, 0x15, 0x7d, 0x6a, 0x90, 0xdb}};

}  // namespace

// The subtype is PCM whatever the tag says, float included. For 2 channels of 16 bits at 44100 Hz
// the block is 2 * 16 / 8 = 4 bytes and the rate 44100 * 4 = 176400 bytes per second.
DS::CMediaType AudioType(WORD tag, WORD channels, DWORD rate, WORD bits) {
  DS::CMediaType type(&MEDIATYPE_Audio);
  type.SetSubtype(&MEDIASUBTYPE_PCM);
  type.SetFormatType(&FORMAT_WaveFormatEx);
  auto* format = reinterpret_cast<WAVEFORMATEX*>(type.AllocFormatBuffer(sizeof(WAVEFORMATEX)));
  format->wFormatTag = tag;
  format->nChannels = channels;
  format->nSamplesPerSec = rate;
  format->wBitsPerSample = bits;
  format->nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format->nAvgBytesPerSec = rate * format->nBlockAlign;
  type.SetSampleSize(format->nBlockAlign);
  return type;
}

DS::CMediaType ExtensibleAudioType(const GUID& subFormat, WORD channels, DWORD rate, WORD bits) {
  DS::CMediaType type = AudioType(WAVE_FORMAT_EXTENSIBLE, channels, rate, bits);
  auto* format =
      reinterpret_cast<WAVEFORMATEXTENSIBLE*>(type.ReallocFormatBuffer(sizeof(WAVEFORMATEXTENSIBLE)));
  // 22 is sizeof(WAVEFORMATEXTENSIBLE) minus sizeof(WAVEFORMATEX), 40 - 18: the bytes that follow
  // the basic header.
  format->Format.cbSize = 22;
  format->Samples.wValidBitsPerSample = bits;
  format->dwChannelMask = channels == 1 ? SPEAKER_FRONT_CENTER : SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
  format->SubFormat = subFormat;
  return type;
}

HRESULT ConnectPins(DS::CBasePin& out, DS::CBasePin& in, const AM_MEDIA_TYPE* type) {
  return out.Connect(static_cast<IPin*>(&in), type);
}

// Seeking recorder.

HRESULT STDMETHODCALLTYPE CSeekingRecorder::QueryInterface(REFIID iid, void** object) {
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMediaSeeking)) {
    *object = static_cast<IMediaSeeking*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CSeekingRecorder::GetCapabilities(DWORD* capabilities) {
  *capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetDuration;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CSeekingRecorder::GetDuration(LONGLONG* value) {
  *value = duration;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CSeekingRecorder::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG*,
                                                         DWORD) {
  // With no positioning bits set, current is not read and nothing is recorded. The stop position
  // is ignored in either case.
  if (currentFlags & AM_SEEKING_PositioningBitsMask) positionsSet.push_back(*current);
  return S_OK;
}

// Source.

CTestSourcePin::CTestSourcePin(CTestSource* filter, DS::CCritSec* lock)
    : CBaseOutputPin(L"Test source output", filter, lock, nullptr, L"Out"), m_pSource(filter) {}

// Seeking requests that a downstream filter passes up end at the recorder, not at the base class.
HRESULT STDMETHODCALLTYPE CTestSourcePin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (IsEqualIID(iid, IID_IMediaSeeking)) return m_pSource->seeking.QueryInterface(iid, object);
  return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CTestSourcePin::CheckMediaType(const DS::CMediaType* type) {
  for (const DS::CMediaType& offered : m_pSource->offered)
    if (offered == *type) return S_OK;
  return VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTestSourcePin::GetMediaType(int position, DS::CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position >= static_cast<int>(m_pSource->offered.size())) return VFW_S_NO_MORE_ITEMS;
  return type->Set(m_pSource->offered[position]);
}

// Saves the downstream request before raising it. If that asks for 1 buffer and wanted says 4,
// lastRequest keeps 1 and the allocator is asked for 4; a request larger than wanted is left
// alone.
HRESULT CTestSourcePin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
  ++m_pSource->decideCount;
  m_pSource->lastRequest = *request;
  const ALLOCATOR_PROPERTIES& wanted = m_pSource->wanted;
  request->cBuffers = std::max(request->cBuffers, wanted.cBuffers);
  request->cbBuffer = std::max(request->cbBuffer, wanted.cbBuffer);
  request->cbAlign = std::max(request->cbAlign, wanted.cbAlign);
  ALLOCATOR_PROPERTIES actual = {};
  return allocator->SetProperties(request, &actual);
}

CTestSource::CTestSource() : CBaseFilter(L"Test source", nullptr, this, kTestFilterClass), pin(this, this) {}

CTestSource* CTestSource::Create() {
  auto* source = new CTestSource();
  source->AddRef();
  return source;
}

// Sends a single sample: 10 bytes into an 8-byte buffer go out as the first 8. GetDeliveryBuffer
// hands over a reference, which is released whether or not Deliver succeeded.
HRESULT CTestSource::Send(const std::vector<BYTE>& bytes) {
  IMediaSample* sample = nullptr;
  HRESULT hr = pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
  if (FAILED(hr)) return hr;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  const long length = std::min(static_cast<long>(bytes.size()), sample->GetSize());
  std::memcpy(data, bytes.data(), static_cast<size_t>(length));
  sample->SetActualDataLength(length);
  hr = pin.Deliver(sample);
  sample->Release();
  return hr;
}

// Sink.

CTestSinkPin::CTestSinkPin(CTestSink* filter, DS::CCritSec* lock)
    : CBaseInputPin(L"Test sink input", filter, lock, nullptr, L"In"), m_pSink(filter) {}

HRESULT CTestSinkPin::CheckMediaType(const DS::CMediaType* type) {
  return m_pSink->accepts(*type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTestSinkPin::GetMediaType(int position, DS::CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position >= static_cast<int>(m_pSink->offered.size())) return VFW_S_NO_MORE_ITEMS;
  return type->Set(m_pSink->offered[position]);
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::GetAllocator(IMemAllocator** allocator) {
  if (!m_pSink->offersAllocator) {
    *allocator = nullptr;
    return VFW_E_NO_ALLOCATOR;
  }
  const HRESULT hr = CBaseInputPin::GetAllocator(allocator);
  // Only the first allocator offered is kept, with a reference of its own that the destructor
  // gives back.
  if (SUCCEEDED(hr) && !m_pSink->offeredAllocator) {
    m_pSink->offeredAllocator = *allocator;
    m_pSink->offeredAllocator->AddRef();
  }
  return hr;
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  // A failing notifyAnswer refuses the allocator before anything is recorded; a success value only
  // lets the base class decide.
  if (FAILED(m_pSink->notifyAnswer)) return m_pSink->notifyAnswer;
  m_pSink->notifiedAllocator = allocator;
  return CBaseInputPin::NotifyAllocator(allocator, readOnly);
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) {
  if (!m_pSink->hasRequirements) return E_NOTIMPL;
  *properties = m_pSink->requirements;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::Receive(IMediaSample* sample) {
  const HRESULT hr = CBaseInputPin::Receive(sample);
  // A refused sample leaves received and samples as they were.
  if (hr != S_OK) return hr;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  m_pSink->received.insert(m_pSink->received.end(), data, data + sample->GetActualDataLength());
  ++m_pSink->samples;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::EndOfStream() {
  ++m_pSink->endOfStreams;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::BeginFlush() {
  ++m_pSink->beginFlushes;
  return CBaseInputPin::BeginFlush();
}

HRESULT STDMETHODCALLTYPE CTestSinkPin::EndFlush() {
  ++m_pSink->endFlushes;
  return CBaseInputPin::EndFlush();
}

CTestSink::CTestSink() : CBaseFilter(L"Test sink", nullptr, this, kTestFilterClass), pin(this, this) {}

CTestSink::~CTestSink() {
  if (offeredAllocator) offeredAllocator->Release();
}

CTestSink* CTestSink::Create() {
  auto* sink = new CTestSink();
  sink->AddRef();
  return sink;
}

}  // namespace VexaTest

#include <gtest/gtest.h>

namespace VexaTest {

namespace {

// IPin::Disconnect breaks only its own end, so both ends are called. The other pin goes first,
// while this pin's connection still refers to it.
void DisconnectAll(DS::CBaseFilter* filter) {
  for (int i = 0; i < filter->GetPinCount(); ++i) {
    DS::CBasePin* pin = filter->GetPin(i);
    if (IPin* other = pin->GetConnected()) other->Disconnect();
    pin->Disconnect();
  }
}

}  // namespace

CTestChain::CTestChain() : source(CTestSource::Create()), sink(CTestSink::Create()) {
  HRESULT hr = S_OK;
  filter = static_cast<CPassThroughFilter*>(CPassThroughFilter::CreateInstance(nullptr, &hr));
  // Takes the chain's own reference on the filter, which the destructor's Release gives back;
  // source and sink get theirs in Create.
  filter->NonDelegatingAddRef();
}

CTestChain::~CTestChain() {
  // Pins refuse to disconnect unless their filter is stopped, and connected pins refer to each
  // other, so stopping and disconnecting come before the releases.
  SetState(State_Stopped);
  DisconnectAll(source);
  DisconnectAll(filter);
  DisconnectAll(sink);
  source->Release();
  filter->Release();
  sink->Release();
}

void CTestChain::ConnectAll(const DS::CMediaType& type) {
  // A single offered type leaves the source pin nothing else to agree on. Upstream is joined
  // first, so the filter has its input type when its output connects.
  source->offered = {type};
  ASSERT_EQ(S_OK, ConnectPins(source->pin, filter->Input()));
  ASSERT_EQ(S_OK, ConnectPins(filter->Output(), sink->pin));
}

void CTestChain::SetState(FILTER_STATE state) {
  // Downstream first: the sink and the filter are ready to receive before the source can start to
  // send.
  DS::CBaseFilter* order[] = {sink, filter, source};
  for (DS::CBaseFilter* each : order) {
    if (state == State_Stopped) each->Stop();
    if (state == State_Paused) each->Pause();
    if (state == State_Running) each->Run(0);
  }
}

}  // namespace VexaTest
