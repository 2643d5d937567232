/*
 * Negotiates the connection between two pins and answers IPin queries about it. On the starting
 * pin, Connect leads to AgreeMediaType, which chooses the sources of types, TryMediaTypes, which
 * walks one enumerator, and AttemptConnection, which tries one type and calls the peer's
 * ReceiveConnection. The shared state is m_Connected, a counted reference to the peer, and m_mt,
 * the agreed type; ForgetConnection clears the two together. Connecting and disconnecting require
 * a stopped filter and run under m_pLock.
 */
#include "Sdk/DirectShow/CBasePin.h"

#include <cstring>
#include <new>

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CEnumMediaTypes.h"

namespace VexaExt::DirectShow {

namespace {

// Codes that only say "this type did not fit"; others tell the caller more.
bool IsGenericRefusal(HRESULT hr) {
  return hr == E_FAIL || hr == E_INVALIDARG || hr == VFW_E_TYPE_NOT_ACCEPTED ||
         hr == VFW_E_NO_ACCEPTABLE_TYPES || hr == E_NOTIMPL;
}

// Keeps the first telling error, since failure changes only while it is still
// VFW_E_NO_ACCEPTABLE_TYPES. After E_FAIL, VFW_E_NO_TRANSPORT and E_OUTOFMEMORY in turn, it holds
// VFW_E_NO_TRANSPORT. Success codes, such as the S_FALSE that ends an enumeration, are ignored.
void Remember(HRESULT& failure, HRESULT hr) {
  if (failure == VFW_E_NO_ACCEPTABLE_TYPES && FAILED(hr) && !IsGenericRefusal(hr)) failure = hr;
}

}  // namespace

CBasePin::CBasePin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* /*result*/,
                   const wchar_t* pinName, PIN_DIRECTION direction)
    : CUnknown(objectName, nullptr), m_pFilter(filter), m_pLock(lock), m_dir(direction) {
  // A longer name is cut to MAX_PIN_NAME - 1 characters and stays terminated; a null name leaves
  // it empty.
  if (pinName) lstrcpynW(m_name, pinName, MAX_PIN_NAME);
}

CBasePin::~CBasePin() {
  if (m_Connected) m_Connected->Release();
}

HRESULT STDMETHODCALLTYPE CBasePin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IPin)) return GetInterface(static_cast<IPin*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

// A pointer to a pin keeps the whole filter alive. Two connected pins of this class therefore hold
// each other's filters until both have disconnected.
ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingAddRef() { return m_pFilter->AddRef(); }

ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingRelease() { return m_pFilter->Release(); }

bool CBasePin::IsStopped() { return m_pFilter->IsStopped(); }

HRESULT STDMETHODCALLTYPE CBasePin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
  if (!receivePin) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected) return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  if (!type) return AgreeMediaType(receivePin, nullptr);
  HRESULT hr = S_OK;
  const CMediaType partial(*type, &hr);
  if (FAILED(hr)) return hr;
  return AgreeMediaType(receivePin, &partial);
}

HRESULT CBasePin::AgreeMediaType(IPin* receivePin, const CMediaType* type) {
  if (type && !type->IsPartiallySpecified()) return AttemptConnection(receivePin, type);
  HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
  for (int pass = 0; pass < 2; ++pass) {
    // With m_bTryMyTypesFirst false, pass 0 gives true == false, so the peer's types come first,
    // and pass 1 gives false == false, so this pin's own follow. Setting the flag swaps the two.
    const bool mine = (pass == 0) == m_bTryMyTypesFirst;
    IEnumMediaTypes* types = nullptr;
    HRESULT hr = mine ? EnumMediaTypes(&types) : receivePin->EnumMediaTypes(&types);
    if (FAILED(hr)) {
      Remember(failure, hr);
      // A side that cannot enumerate its types does not end the negotiation; the other side still
      // gets its turn.
      continue;
    }
    hr = TryMediaTypes(receivePin, type, types);
    types->Release();
    if (SUCCEEDED(hr)) return S_OK;
    Remember(failure, hr);
  }
  return failure;
}

HRESULT CBasePin::TryMediaTypes(IPin* receivePin, const CMediaType* partial, IEnumMediaTypes* types) {
  HRESULT failure = VFW_E_NO_ACCEPTABLE_TYPES;
  for (;;) {
    AM_MEDIA_TYPE* next = nullptr;
    ULONG fetched = 0;
    const HRESULT enumerated = types->Next(1, &next, &fetched);
    // The normal end of the list is S_FALSE, which Remember ignores; a real enumerator error is
    // kept as the reason.
    if (enumerated != S_OK || fetched != 1 || !next) {
      Remember(failure, enumerated);
      break;
    }
    HRESULT hr = S_OK;
    const CMediaType candidate(*next, &hr);
    // Freed at once, so that none of the exits below has to do it.
    DeleteMediaType(next);
    if (FAILED(hr)) return hr;
    if (partial && !candidate.MatchesPartial(partial)) continue;
    hr = AttemptConnection(receivePin, &candidate);
    if (SUCCEEDED(hr)) return S_OK;
    Remember(failure, hr);
  }
  return failure;
}

HRESULT CBasePin::AttemptConnection(IPin* receivePin, const CMediaType* type) {
  HRESULT hr = CheckConnect(receivePin);
  if (FAILED(hr)) {
    // CheckConnect may have taken something before it failed, so BreakConnect is called even here
    // and overrides must cope with having nothing to undo.
    BreakConnect();
    return hr;
  }
  hr = CheckMediaType(type);
  if (hr == S_OK) {
    // Set before SetMediaType and ReceiveConnection, so that overrides and a peer that asks back
    // already see the connection.
    m_Connected = receivePin;
    m_Connected->AddRef();
    hr = SetMediaType(type);
    if (SUCCEEDED(hr)) {
      hr = receivePin->ReceiveConnection(static_cast<IPin*>(this), type);
      if (SUCCEEDED(hr)) {
        // Runs once the peer has accepted, so an output pin settles its allocator with a pin that
        // is already connected.
        hr = CompleteConnect(receivePin);
        if (SUCCEEDED(hr)) return S_OK;
        // The peer has recorded the connection by now and would keep it if it were not told.
        receivePin->Disconnect();
      }
    }
  } else if (SUCCEEDED(hr) || IsGenericRefusal(hr)) {
    // Only S_OK accepts a type. An S_FALSE from CheckMediaType must become an error, or the caller
    // would take the attempt for a success.
    hr = VFW_E_TYPE_NOT_ACCEPTED;
  }
  ForgetConnection();
  BreakConnect();
  return hr;
}

// The accepting half of AttemptConnection, run on the other pin. On failure it undoes its own side
// only; the error returned makes the connector undo the rest.
HRESULT STDMETHODCALLTYPE CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
  if (!connector || !type) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected) return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  HRESULT hr = CheckConnect(connector);
  if (FAILED(hr)) {
    BreakConnect();
    return hr;
  }
  const CMediaType candidate(*type, &hr);
  if (SUCCEEDED(hr)) {
    hr = CheckMediaType(&candidate);
    if (hr == S_OK) {
      m_Connected = connector;
      m_Connected->AddRef();
      hr = SetMediaType(&candidate);
      if (SUCCEEDED(hr)) hr = CompleteConnect(connector);
      if (SUCCEEDED(hr)) return S_OK;
      ForgetConnection();
    } else if (SUCCEEDED(hr) || IsGenericRefusal(hr)) {
      hr = VFW_E_TYPE_NOT_ACCEPTED;
    }
  }
  BreakConnect();
  return hr;
}

HRESULT STDMETHODCALLTYPE CBasePin::Disconnect() {
  CAutoLock lock(m_pLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  return DisconnectInternal();
}

// BreakConnect goes first, while m_Connected still names the peer, and if it fails the connection
// stays as it was. The peer is not told: it needs a Disconnect of its own. The lock is taken by
// Disconnect, not here.
HRESULT CBasePin::DisconnectInternal() {
  if (!m_Connected) return S_FALSE;
  const HRESULT hr = BreakConnect();
  if (FAILED(hr)) return hr;
  ForgetConnection();
  return S_OK;
}

void CBasePin::ForgetConnection() {
  if (m_Connected) m_Connected->Release();
  m_Connected = nullptr;
  m_mt.InitMediaType();
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  IPin* connected = m_Connected;
  *pin = connected;
  if (!connected) return VFW_E_NOT_CONNECTED;
  connected->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (!m_Connected) {
    // Leaves no stray pointers in the struct for a caller that frees it regardless of the result.
    std::memset(type, 0, sizeof(*type));
    return VFW_E_NOT_CONNECTED;
  }
  return CopyMediaType(type, &m_mt);
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  info->pFilter = static_cast<IBaseFilter*>(m_pFilter);
  // This reference passes to the caller, who must release info->pFilter.
  info->pFilter->AddRef();
  info->dir = m_dir;
  lstrcpynW(info->achName, m_name, MAX_PIN_NAME);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryDirection(PIN_DIRECTION* direction) {
  if (!direction) return E_POINTER;
  *direction = m_dir;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryId(LPWSTR* id) {
  if (!id) return E_POINTER;
  // The terminator is counted: a two-character name takes (2 + 1) * 2 = 6 bytes. The caller frees
  // the block with CoTaskMemFree. The id is the pin name, so pins with equal names have equal ids.
  const size_t bytes = (lstrlenW(m_name) + 1) * sizeof(WCHAR);
  *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*id) return E_OUTOFMEMORY;
  std::memcpy(*id, m_name, bytes);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryAccept(const AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  HRESULT hr = S_OK;
  const CMediaType candidate(*type, &hr);
  if (FAILED(hr)) return S_FALSE;
  return CheckMediaType(&candidate) == S_OK ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
  if (!types) return E_POINTER;
  *types = new (std::nothrow) CEnumMediaTypes(this, nullptr);
  if (!*types) return E_OUTOFMEMORY;
  (*types)->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryInternalConnections(IPin** /*pins*/, ULONG* /*count*/) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CBasePin::EndOfStream() { return S_OK; }

// The segment is only stored; a pin that has to pass it downstream must do so itself.
HRESULT STDMETHODCALLTYPE CBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  CAutoLock lock(m_pLock);
  m_tStart = start;
  m_tStop = stop;
  m_dRate = rate;
  return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* type) { return m_mt.Set(*type); }

// VFW_S_NO_MORE_ITEMS is a success code, so callers must compare with S_OK to know whether a type
// was given.
HRESULT CBasePin::GetMediaType(int /*position*/, CMediaType* /*type*/) { return VFW_S_NO_MORE_ITEMS; }

HRESULT CBasePin::CheckConnect(IPin* pin) {
  PIN_DIRECTION other;
  const HRESULT hr = pin->QueryDirection(&other);
  if (FAILED(hr)) return hr;
  // Joining two outputs gives VFW_E_INVALID_DIRECTION, which is not a generic refusal, so Connect
  // reports it unless a specific error came earlier.
  return other == m_dir ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT CBasePin::BreakConnect() { return S_OK; }

HRESULT CBasePin::CompleteConnect(IPin* /*receivePin*/) { return S_OK; }

}  // namespace VexaExt::DirectShow
