/*
 * Implements a sink filter that holds the delivering thread inside Receive until the filter's
 * state lets it go. Receive copies and counts the sample, then waits on m_changed; Stop, Run and
 * BeginFlush change the state under m_mutex and wake it, and MayReturn decides. The state is kept
 * beside the base class's own, so the wait needs m_mutex and not the filter lock. Tests read the
 * counters and the data under the same mutex.
 */
#include "Support/CBlockingSink.h"

#include <chrono>

namespace VexaTest {

namespace {

// {4C3E4C0E-8E0B-4B83-9A3D-1B6B1E0B7C21}: no one creates it by class.
const CLSID kBlockingSinkClass = {
    0x4c3e4c0e, 0x8e0b, 0x4b83, {0x9a, 0x3d, 0x1b, 0x6b, 0x1e, 0x0b, 0x7c, 0x21}};

// A blocked Receive gives up after this long, so that a broken test ends.
const auto kLongestBlock = std::chrono::seconds(30);

}  // namespace

CBlockingSinkPin::CBlockingSinkPin(CBlockingSink* filter, DS::CCritSec* lock)
    : CBaseInputPin(L"Blocking sink input", filter, lock, nullptr, L"In"), m_pSink(filter) {}

HRESULT CBlockingSinkPin::CheckMediaType(const DS::CMediaType* type) {
  return IsEqualGUID(type->majortype, MEDIATYPE_Audio) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT STDMETHODCALLTYPE CBlockingSinkPin::GetAllocator(IMemAllocator** allocator) {
  if (m_pSink->sharesAllocator) return CBaseInputPin::GetAllocator(allocator);
  if (allocator) *allocator = nullptr;
  return VFW_E_NO_ALLOCATOR;
}

// Without a shared allocator the pin agrees to the upstream choice but does not tell the base
// class, so it holds no allocator to decommit.
HRESULT STDMETHODCALLTYPE CBlockingSinkPin::NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) {
  if (m_pSink->sharesAllocator) return CBaseInputPin::NotifyAllocator(allocator, readOnly);
  return allocator ? S_OK : E_POINTER;
}

HRESULT STDMETHODCALLTYPE CBlockingSinkPin::Receive(IMediaSample* sample) {
  // Whatever the base class answers other than S_OK goes straight upstream, and the sample is
  // neither copied nor counted.
  const HRESULT hr = CBaseInputPin::Receive(sample);
  if (hr != S_OK) return hr;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  std::unique_lock<std::mutex> guard(m_pSink->m_mutex);
  m_pSink->m_data.insert(m_pSink->m_data.end(), data, data + sample->GetActualDataLength());
  ++m_pSink->m_received;
  if (m_pSink->keepSamples) {
    sample->AddRef();
    m_pSink->m_kept.push_back(sample);
  }
  // No filter lock is held while waiting, as in a renderer.
  ++m_pSink->m_blocked;
  m_pSink->m_changed.notify_all();
  // wait_for gives up m_mutex while it sleeps, so Stop, Run and BeginFlush can get in. After 30
  // seconds the call returns S_OK all the same.
  m_pSink->m_changed.wait_for(guard, kLongestBlock, [this] { return m_pSink->MayReturn(); });
  --m_pSink->m_blocked;
  m_pSink->m_changed.notify_all();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBlockingSinkPin::EndOfStream() { return S_OK; }

HRESULT STDMETHODCALLTYPE CBlockingSinkPin::BeginFlush() {
  {
    std::lock_guard<std::mutex> guard(m_pSink->m_mutex);
    m_pSink->m_flushing = true;
  }
  // Wake takes m_mutex itself, and std::mutex is not recursive, so the block above must have
  // ended.
  m_pSink->Wake();
  return CBaseInputPin::BeginFlush();
}

HRESULT STDMETHODCALLTYPE CBlockingSinkPin::EndFlush() {
  {
    std::lock_guard<std::mutex> guard(m_pSink->m_mutex);
    m_pSink->m_flushing = false;
  }
  return CBaseInputPin::EndFlush();
}

CBlockingSink::CBlockingSink()
    : CBaseFilter(L"Blocking sink", nullptr, this, kBlockingSinkClass), pin(this, this) {}

CBlockingSink::~CBlockingSink() {
  for (IMediaSample* sample : m_kept) sample->Release();
}

CBlockingSink* CBlockingSink::Create() {
  auto* sink = new CBlockingSink();
  sink->AddRef();
  return sink;
}

// Called with m_mutex held. Paused gives false unless a flush is on; Running gives true unless
// holdWhileRunning is set.
bool CBlockingSink::MayReturn() const {
  if (m_flushing || m_streamState == State_Stopped) return true;
  return m_streamState == State_Running && !holdWhileRunning;
}

void CBlockingSink::Wake() {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_changed.notify_all();
}

// The waiting Receive is let go before the base class does its own stopping.
HRESULT STDMETHODCALLTYPE CBlockingSink::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_streamState = State_Stopped;
  }
  Wake();
  return CBaseFilter::Stop();
}

// No Wake here: pausing gives a blocked Receive no reason to return.
HRESULT STDMETHODCALLTYPE CBlockingSink::Pause() {
  const HRESULT hr = CBaseFilter::Pause();
  std::lock_guard<std::mutex> guard(m_mutex);
  m_streamState = State_Paused;
  return hr;
}

HRESULT STDMETHODCALLTYPE CBlockingSink::Run(REFERENCE_TIME start) {
  const HRESULT hr = CBaseFilter::Run(start);
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_streamState = State_Running;
  }
  Wake();
  return hr;
}

// m_received is not reset by Stop or a flush, so count includes the samples of earlier runs.
bool CBlockingSink::WaitForReceives(int count, DWORD timeoutMs) {
  std::unique_lock<std::mutex> guard(m_mutex);
  return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_received >= count; });
}

int CBlockingSink::Blocked() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_blocked;
}

int CBlockingSink::Received() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_received;
}

std::vector<BYTE> CBlockingSink::Data() {
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_data;
}

}  // namespace VexaTest
