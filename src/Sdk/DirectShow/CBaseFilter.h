#pragma once

#include "Sdk/DirectShow/CCritSec.h"
#include "Sdk/DirectShow/CUnknown.h"
#include "Sdk/DirectShow/SetupRecords.h"

namespace VexaExt::DirectShow {

class CBasePin;

// The base of a DirectShow filter: its COM identity (IBaseFilter, IMediaFilter,
// IPersist, IAMovieSetup), the Stopped/Paused/Running state machine, the graph
// it joined and its clock. A derived filter supplies its pins (GetPinCount,
// GetPin) and shares the lock it gives here with them.
//
// State changes go to every connected pin: Stopped to Paused calls Active,
// Paused to Stopped calls Inactive, Run calls Run (after Pause when stopped;
// Run calls the virtual Pause, so a derived Pause sees that transition too).
// Each happens under the filter lock, which no streaming call holds while it
// delivers or waits for a buffer (see CBaseInputPin), so none of them waits
// on a renderer that blocks downstream. Stop then waits, with the filter lock
// released, until no streaming call is inside an input pin: decommitting the
// allocators and the renderers' own Stop (the graph stops downstream first)
// let a blocked delivery return.
class CBaseFilter : public CUnknown, public IBaseFilter, public IAMovieSetup {
 public:
  CBaseFilter(const wchar_t* name, IUnknown* owner, CCritSec* lock, REFCLSID classId);
  CBaseFilter(const wchar_t* name, IUnknown* owner, CCritSec* lock, REFCLSID classId, HRESULT* result);
  ~CBaseFilter() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // IPersist
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;

  // IMediaFilter
  HRESULT STDMETHODCALLTYPE GetState(DWORD timeout, FILTER_STATE* state) override;
  HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
  HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;

  // IBaseFilter
  HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
  HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
  HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
  HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* info) override;

  // IAMovieSetup: the setup record through the filter mapper (S_FALSE without one).
  HRESULT STDMETHODCALLTYPE Register() override;
  HRESULT STDMETHODCALLTYPE Unregister() override;

  virtual int GetPinCount() = 0;
  // The pin at index n (no reference added), null out of range.
  virtual CBasePin* GetPin(int n) = 0;
  // The registration record used by IAMovieSetup; none by default.
  virtual const AMOVIESETUP_FILTER* GetSetupData() { return nullptr; }

  // Waits until no streaming call holds an input pin's streaming lock. Does
  // nothing while the calling thread holds the filter lock (it would wait on
  // a thread that waits for that lock): a derived Stop calls it after
  // letting the lock go.
  void SyncWithStreaming();

  bool IsActive();
  bool IsStopped();
  FILTER_STATE State() const { return m_State; }
  // The graph joined (no reference held, as the graph holds the filter), or null.
  IFilterGraph* GetFilterGraph() const { return m_pGraph; }
  // Sends an event to the graph; an EC_COMPLETE carries this filter as its
  // second parameter. E_NOTIMPL outside a graph.
  HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);

  // Pin enumerators go out of sync when the pins change.
  LONG GetPinVersion() const { return m_PinVersion; }
  void IncrementPinVersion() { InterlockedIncrement(&m_PinVersion); }

 protected:
  CCritSec* m_pLock;
  FILTER_STATE m_State = State_Stopped;
  REFERENCE_TIME m_tStart = 0;
  IReferenceClock* m_pClock = nullptr;
  CLSID m_clsid;
  IFilterGraph* m_pGraph = nullptr;
  IMediaEventSink* m_pSink = nullptr;
  WCHAR m_name[MAX_FILTER_NAME] = {};
  volatile LONG m_PinVersion = 1;
};

}  // namespace VexaExt::DirectShow
