/*
 * Implements the common part of a DirectShow filter: its stopped, paused and running states, its
 * clock, its place in a graph, its pin lookup and its registration. The derived class supplies the
 * pins through GetPinCount and GetPin, and each state change walks over the connected ones before
 * m_State is updated. Run goes through Pause when the filter is stopped, so pins become active
 * before they run. The state, clock and graph are changed under m_pLock, while Stop also waits for
 * streaming calls after it has let that lock go.
 */
#include "Sdk/DirectShow/CBaseFilter.h"

#include <new>

#include "Sdk/DirectShow/CBaseInputPin.h"
#include "Sdk/DirectShow/CBasePin.h"
#include "Sdk/DirectShow/CEnumPins.h"

namespace VexaExt::DirectShow {

CBaseFilter::CBaseFilter(const wchar_t* name, IUnknown* owner, CCritSec* lock, REFCLSID classId)
    : CUnknown(name, owner), m_pLock(lock), m_clsid(classId) {}

CBaseFilter::CBaseFilter(const wchar_t* name, IUnknown* owner, CCritSec* lock, REFCLSID classId,
                         HRESULT* /*result*/)
    : CBaseFilter(name, owner, lock, classId) {}

CBaseFilter::~CBaseFilter() {
  // The clock is the only counted reference kept here; the graph and its event sink are held
  // uncounted and must not be released.
  if (m_pClock) m_pClock->Release();
}

HRESULT STDMETHODCALLTYPE CBaseFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IBaseFilter)) return GetInterface(static_cast<IBaseFilter*>(this), object);
  if (IsEqualIID(iid, IID_IMediaFilter)) return GetInterface(static_cast<IMediaFilter*>(this), object);
  if (IsEqualIID(iid, IID_IPersist)) return GetInterface(static_cast<IPersist*>(this), object);
  if (IsEqualIID(iid, IID_IAMovieSetup)) return GetInterface(static_cast<IAMovieSetup*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetClassID(CLSID* classId) {
  if (!classId) return E_POINTER;
  *classId = m_clsid;
  return S_OK;
}

// The timeout is ignored because Stop, Pause and Run complete their change before they return, so
// there is no transition to wait for.
HRESULT STDMETHODCALLTYPE CBaseFilter::GetState(DWORD /*timeout*/, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  *state = m_State;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::SetSyncSource(IReferenceClock* clock) {
  CAutoLock lock(m_pLock);
  // The new clock is referenced before the old one is released. If both are the same object, the
  // other order could drop its last reference and leave m_pClock dangling.
  if (clock) clock->AddRef();
  if (m_pClock) m_pClock->Release();
  m_pClock = clock;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetSyncSource(IReferenceClock** clock) {
  if (!clock) return E_POINTER;
  CAutoLock lock(m_pLock);
  *clock = m_pClock;
  if (m_pClock) m_pClock->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Stop() {
  HRESULT result = S_OK;
  {
    // This lock must end with the block. If it were still held below, SyncWithStreaming would see
    // this thread as the owner and return without waiting.
    CAutoLock lock(m_pLock);
    if (m_State != State_Stopped) {
      // Every pin is told, even after a failure, so none keeps streaming.
      for (int i = 0, n = GetPinCount(); i < n; ++i) {
        CBasePin* pin = GetPin(i);
        if (!pin || !pin->IsConnected()) continue;
        const HRESULT hr = pin->Inactive();
        // Only the first failure is kept: if pin 0 fails and pin 1 fails with another code, the
        // caller gets pin 0's code, and the filter is stopped all the same.
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
      }
    }
    m_State = State_Stopped;
  }
  SyncWithStreaming();
  return result;
}

void CBaseFilter::SyncWithStreaming() {
  // A caller that entered Stop with the filter lock already held still owns it here. Waiting then
  // could deadlock with a streaming call that needs the filter lock, so the wait is skipped.
  if (m_pLock->IsOwnedByCurrentThread()) return;
  for (int i = 0, n = GetPinCount(); i < n; ++i) {
    // The cast gives null for a missing pin and for one that is not an input pin; only input pins
    // have a streaming lock to wait for.
    auto* input = dynamic_cast<CBaseInputPin*>(GetPin(i));
    if (!input) continue;
    // Taken and given back: the streaming call that held it has returned.
    CAutoLock streaming(input->StreamingLock());
  }
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Pause() {
  CAutoLock lock(m_pLock);
  // Pins are activated only on the way up from stopped; from running, only m_State changes.
  if (m_State == State_Stopped) {
    for (int i = 0, n = GetPinCount(); i < n; ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      const HRESULT hr = pin->Active();
      // A failing pin ends the call with m_State still stopped, so the next Pause asks the
      // connected pins again, starting from the first.
      if (FAILED(hr)) return hr;
    }
  }
  m_State = State_Paused;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Run(REFERENCE_TIME start) {
  CAutoLock lock(m_pLock);
  // Stored before the pins are told, and also when the filter is already running; in that case the
  // pins do not hear of the new start time.
  m_tStart = start;
  if (m_State == State_Stopped) {
    // Pause takes m_pLock a second time on this thread, so the lock has to be re-entrant. It
    // leaves the state paused, which lets the next test through to the pins.
    const HRESULT hr = Pause();
    if (FAILED(hr)) return hr;
  }
  if (m_State != State_Running) {
    for (int i = 0, n = GetPinCount(); i < n; ++i) {
      CBasePin* pin = GetPin(i);
      if (!pin || !pin->IsConnected()) continue;
      const HRESULT hr = pin->Run(start);
      if (FAILED(hr)) return hr;
    }
  }
  m_State = State_Running;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::EnumPins(IEnumPins** pins) {
  if (!pins) return E_POINTER;
  *pins = new (std::nothrow) CEnumPins(this, nullptr);
  if (!*pins) return E_OUTOFMEMORY;
  (*pins)->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  CAutoLock lock(m_pLock);
  for (int i = 0, n = GetPinCount(); i < n; ++i) {
    CBasePin* candidate = GetPin(i);
    // The identifier is the pin's name, compared with case; the first match wins.
    if (candidate && lstrcmpW(candidate->Name(), id) == 0)
      return GetInterface(static_cast<IPin*>(candidate), reinterpret_cast<void**>(pin));
  }
  *pin = nullptr;
  return VFW_E_NOT_FOUND;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
  if (!info) return E_POINTER;
  // Copies at most MAX_FILTER_NAME - 1 characters and ends the text with a zero, so a longer name
  // is cut.
  lstrcpynW(info->achName, m_name, MAX_FILTER_NAME);
  info->pGraph = m_pGraph;
  // The caller receives a counted reference to the graph and must release it, although the filter
  // itself holds none.
  if (m_pGraph) m_pGraph->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
  CAutoLock lock(m_pLock);
  m_pGraph = graph;
  // Cleared first, so that leaving a graph (a null graph) also stops NotifyEvent from reaching the
  // old sink.
  m_pSink = nullptr;
  if (graph) {
    // Kept without a reference: the graph owns the filter, not the reverse.
    if (SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&m_pSink))))
      m_pSink->Release();
    else
      m_pSink = nullptr;
  }
  // The name belongs to the membership: leaving the graph, or joining without a name, empties it.
  if (graph && name)
    lstrcpynW(m_name, name, MAX_FILTER_NAME);
  else
    m_name[0] = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryVendorInfo(LPWSTR* info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Register() {
  const AMOVIESETUP_FILTER* setup = GetSetupData();
  // Having no setup data is not an error: S_FALSE passes a SUCCEEDED test, and nothing is
  // registered.
  if (!setup) return S_FALSE;
  return RegisterFilterSetup(setup, true);
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Unregister() {
  const AMOVIESETUP_FILTER* setup = GetSetupData();
  if (!setup) return S_FALSE;
  return RegisterFilterSetup(setup, false);
}

bool CBaseFilter::IsActive() {
  CAutoLock lock(m_pLock);
  return m_State != State_Stopped;
}

bool CBaseFilter::IsStopped() {
  CAutoLock lock(m_pLock);
  return m_State == State_Stopped;
}

HRESULT CBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2) {
  // Tested and called through one local copy, so both use the same pointer. Outside a graph, or in
  // one without an event sink, the answer is E_NOTIMPL.
  IMediaEventSink* sink = m_pSink;
  if (!sink) return E_NOTIMPL;
  // The graph counts completions per renderer by this parameter.
  if (code == EC_COMPLETE) param2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
  return sink->Notify(code, param1, param2);
}

}  // namespace VexaExt::DirectShow
