#pragma once

#include "Sdk/DirectShow/CCritSec.h"
#include "Sdk/DirectShow/CMediaType.h"
#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt::DirectShow {

class CBaseFilter;

// The base of every pin: IPin and the connection negotiation. A pin lives
// inside its filter; its AddRef and Release are the filter's.
//
// Connect (on the pin that starts the connection) agrees a media type: a fully
// specified type is tried alone; otherwise the types the other pin enumerates,
// then this pin's own (or the reverse with m_bTryMyTypesFirst), each one that
// matches the partial type given. One attempt is CheckConnect, CheckMediaType,
// SetMediaType, the other pin's ReceiveConnection, then CompleteConnect; any
// failure undoes both sides and calls BreakConnect. When nothing connects the
// answer is the first specific error seen (VFW_E_NOT_CONNECTED, say), else
// VFW_E_NO_ACCEPTABLE_TYPES.
class CBasePin : public CUnknown, public IPin {
 public:
  CBasePin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result,
           const wchar_t* pinName, PIN_DIRECTION direction);
  ~CBasePin() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
  ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

  // IPin
  HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE Disconnect() override;
  HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
  HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
  HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
  HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
  // S_OK when CheckMediaType accepts the type, S_FALSE otherwise.
  HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
  // The types of GetMediaType, from position 0 on.
  HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  // Stores the segment (CurrentStartTime, CurrentStopTime, CurrentRate).
  HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

  // Negotiation. CheckMediaType answers S_OK for a type this pin takes.
  virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
  // Stores the agreed type in m_mt.
  virtual HRESULT SetMediaType(const CMediaType* type);
  // The preferred type at a position: S_OK, VFW_S_NO_MORE_ITEMS past the end,
  // or an error. None by default.
  virtual HRESULT GetMediaType(int position, CMediaType* type);
  // Whether the other pin may be connected at all (by default: the opposite direction).
  virtual HRESULT CheckConnect(IPin* pin);
  // Undoes what CheckConnect and CompleteConnect set up.
  virtual HRESULT BreakConnect();
  virtual HRESULT CompleteConnect(IPin* receivePin);

  // Filter state changes, called for connected pins only.
  virtual HRESULT Active() { return S_OK; }
  virtual HRESULT Inactive() { return S_OK; }
  virtual HRESULT Run(REFERENCE_TIME /*start*/) { return S_OK; }

  bool IsConnected() const { return m_Connected != nullptr; }
  // The connected pin, no reference added; null when unconnected.
  IPin* GetConnected() const { return m_Connected; }
  const wchar_t* Name() const { return m_name; }
  PIN_DIRECTION Direction() const { return m_dir; }
  bool IsStopped();
  const CMediaType& CurrentMediaType() const { return m_mt; }
  REFERENCE_TIME CurrentStartTime() const { return m_tStart; }
  REFERENCE_TIME CurrentStopTime() const { return m_tStop; }
  double CurrentRate() const { return m_dRate; }

  // Type enumerators go out of sync when the offered types change.
  LONG GetMediaTypeVersion() const { return m_TypeVersion; }
  void IncrementTypeVersion() { InterlockedIncrement(&m_TypeVersion); }

 protected:
  virtual HRESULT AgreeMediaType(IPin* receivePin, const CMediaType* type);
  virtual HRESULT AttemptConnection(IPin* receivePin, const CMediaType* type);
  HRESULT TryMediaTypes(IPin* receivePin, const CMediaType* partial, IEnumMediaTypes* types);
  HRESULT DisconnectInternal();

  CBaseFilter* m_pFilter;
  CCritSec* m_pLock;
  IPin* m_Connected = nullptr;
  PIN_DIRECTION m_dir;
  CMediaType m_mt;
  REFERENCE_TIME m_tStart = 0;
  REFERENCE_TIME m_tStop = MAXLONGLONG;
  double m_dRate = 1.0;
  bool m_bTryMyTypesFirst = false;
  volatile LONG m_TypeVersion = 1;

 private:
  void ForgetConnection();

  WCHAR m_name[MAX_PIN_NAME] = {};
};

}  // namespace VexaExt::DirectShow
