/*
 * Answers seeking and position calls by passing them to whatever is connected to the input pin, so
 * that requests travel upstream. A forwarded call goes through Forward, which gets the interface
 * from GetPeer, makes the call and releases the interface again. The peer is not kept between
 * calls, so a changed connection is picked up by the next one. The IDispatch methods are answered
 * here without a peer, and CreatePosPassThru builds the object, aggregated by the given owner.
 */
#include "Sdk/DirectShow/CPosPassThru.h"

#include <new>

namespace VexaExt::DirectShow {

CPosPassThru::CPosPassThru(const wchar_t* name, IUnknown* owner, HRESULT* result, IPin* inputPin)
    : CUnknown(name, owner), m_pPin(inputPin) {
  // The constructor can report a null pin only through result; without a pin, GetPeer answers
  // E_POINTER to each forwarded call.
  if (!inputPin && result) *result = E_POINTER;
}

HRESULT STDMETHODCALLTYPE CPosPassThru::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IMediaSeeking)) return GetInterface(static_cast<IMediaSeeking*>(this), object);
  // IMediaPosition derives from IDispatch, so one pointer serves both ids.
  if (IsEqualIID(iid, IID_IMediaPosition) || IsEqualIID(iid, IID_IDispatch))
    return GetInterface(static_cast<IMediaPosition*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CPosPassThru::GetPeer(REFIID iid, void** peer) {
  *peer = nullptr;
  if (!m_pPin) return E_POINTER;
  IPin* connected = nullptr;
  if (FAILED(m_pPin->ConnectedTo(&connected)) || !connected) return VFW_E_NOT_CONNECTED;
  const HRESULT hr = connected->QueryInterface(iid, peer);
  // The queried interface carries its own reference, so the pin's is given back here, whether or
  // not the query succeeded.
  connected->Release();
  if (FAILED(hr)) {
    *peer = nullptr;
    // The query's own error is replaced, so callers can tell a peer without the interface from a
    // pin that is not connected (VFW_E_NOT_CONNECTED).
    return E_NOTIMPL;
  }
  return S_OK;
}

template <typename Interface, typename Call>
HRESULT CPosPassThru::Forward(REFIID iid, Call call) {
  Interface* peer = nullptr;
  HRESULT hr = GetPeer(iid, reinterpret_cast<void**>(&peer));
  if (FAILED(hr)) return hr;
  hr = call(peer);
  peer->Release();
  return hr;
}

// Expands to a return statement and so forms a method's whole body. The expression is called on
// peer, not on this object, which is why GetRate(rate) does not call itself. Capturing by
// reference works because Forward runs the lambda before it returns.
#define VEXAEXT_SEEKING(expression) \
  return Forward<IMediaSeeking>(IID_IMediaSeeking, [&](IMediaSeeking* peer) { return peer->expression; })
#define VEXAEXT_POSITION(expression) \
  return Forward<IMediaPosition>(IID_IMediaPosition, [&](IMediaPosition* peer) { return peer->expression; })

HRESULT STDMETHODCALLTYPE CPosPassThru::GetCapabilities(DWORD* capabilities) {
  VEXAEXT_SEEKING(GetCapabilities(capabilities));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::CheckCapabilities(DWORD* capabilities) {
  VEXAEXT_SEEKING(CheckCapabilities(capabilities));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::IsFormatSupported(const GUID* format) {
  VEXAEXT_SEEKING(IsFormatSupported(format));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::QueryPreferredFormat(GUID* format) {
  VEXAEXT_SEEKING(QueryPreferredFormat(format));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetTimeFormat(GUID* format) {
  VEXAEXT_SEEKING(GetTimeFormat(format));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::IsUsingTimeFormat(const GUID* format) {
  VEXAEXT_SEEKING(IsUsingTimeFormat(format));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::SetTimeFormat(const GUID* format) {
  VEXAEXT_SEEKING(SetTimeFormat(format));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetDuration(LONGLONG* duration) {
  VEXAEXT_SEEKING(GetDuration(duration));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetStopPosition(LONGLONG* stop) {
  VEXAEXT_SEEKING(GetStopPosition(stop));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetCurrentPosition(LONGLONG* current) {
  VEXAEXT_SEEKING(GetCurrentPosition(current));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat,
                                                          LONGLONG source, const GUID* sourceFormat) {
  VEXAEXT_SEEKING(ConvertTimeFormat(target, targetFormat, source, sourceFormat));
}
// The pointers go to the peer as they are, so whatever it writes back reaches the caller directly.
HRESULT STDMETHODCALLTYPE CPosPassThru::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                                     DWORD stopFlags) {
  VEXAEXT_SEEKING(SetPositions(current, currentFlags, stop, stopFlags));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop) {
  VEXAEXT_SEEKING(GetPositions(current, stop));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
  VEXAEXT_SEEKING(GetAvailable(earliest, latest));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::SetRate(double rate) { VEXAEXT_SEEKING(SetRate(rate)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::GetRate(double* rate) { VEXAEXT_SEEKING(GetRate(rate)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::GetPreroll(LONGLONG* preroll) {
  VEXAEXT_SEEKING(GetPreroll(preroll));
}

// A count of 0 tells automation clients that there is no type information, in line with E_NOTIMPL
// from the three methods below.
HRESULT STDMETHODCALLTYPE CPosPassThru::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CPosPassThru::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CPosPassThru::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                               UINT*) {
  return E_NOTIMPL;
}

// From here on the peer's IMediaPosition is asked, so a peer that offers only IMediaSeeking gives
// E_NOTIMPL for these calls.
HRESULT STDMETHODCALLTYPE CPosPassThru::get_Duration(REFTIME* length) {
  VEXAEXT_POSITION(get_Duration(length));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::put_CurrentPosition(REFTIME time) {
  VEXAEXT_POSITION(put_CurrentPosition(time));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::get_CurrentPosition(REFTIME* time) {
  VEXAEXT_POSITION(get_CurrentPosition(time));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::get_StopTime(REFTIME* time) { VEXAEXT_POSITION(get_StopTime(time)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::put_StopTime(REFTIME time) { VEXAEXT_POSITION(put_StopTime(time)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::get_PrerollTime(REFTIME* time) {
  VEXAEXT_POSITION(get_PrerollTime(time));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::put_PrerollTime(REFTIME time) {
  VEXAEXT_POSITION(put_PrerollTime(time));
}
HRESULT STDMETHODCALLTYPE CPosPassThru::put_Rate(double rate) { VEXAEXT_POSITION(put_Rate(rate)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::get_Rate(double* rate) { VEXAEXT_POSITION(get_Rate(rate)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::CanSeekForward(LONG* can) { VEXAEXT_POSITION(CanSeekForward(can)); }
HRESULT STDMETHODCALLTYPE CPosPassThru::CanSeekBackward(LONG* can) { VEXAEXT_POSITION(CanSeekBackward(can)); }

#undef VEXAEXT_SEEKING
#undef VEXAEXT_POSITION

HRESULT CreatePosPassThru(IUnknown* owner, IPin* inputPin, IUnknown** passThru) {
  if (!passThru) return E_POINTER;
  *passThru = nullptr;
  if (!inputPin) return E_POINTER;
  HRESULT hr = S_OK;
  auto* object = new (std::nothrow) CPosPassThru(L"CPosPassThru", owner, &hr, inputPin);
  if (!object) return E_OUTOFMEMORY;
  if (FAILED(hr)) {
    // No reference has been taken yet, so a plain delete is enough.
    delete object;
    return hr;
  }
  *passThru = object->NonDelegatingUnknown();
  // This reference belongs to the caller, who receives the object's own IUnknown rather than the
  // owner's, so that an aggregating owner can control the object's lifetime.
  object->NonDelegatingAddRef();
  return S_OK;
}

}  // namespace VexaExt::DirectShow
