#pragma once

#include "Sdk/DirectShow/CBasePin.h"

namespace VexaExt::DirectShow {

// An input pin: IMemInputPin and flushing on top of CBasePin.
//
// The upstream output pin picks the allocator: it may take the one this pin
// offers (GetAllocator makes a system memory allocator on first request) and
// tells the one it chose through NotifyAllocator, which GetAllocator answers
// from then on. Receive here only checks that a sample may be taken
// (CheckStreaming) and that a type carried by the sample is acceptable; a
// derived pin does the work after it. Inactive decommits the allocator, which
// wakes an upstream thread waiting for a buffer.
//
// Locks: a derived pin's streaming calls (Receive, EndOfStream) hold the
// pin's streaming lock for their whole length and the filter lock only
// around their own work, never across a delivery downstream or a wait for a
// buffer; the order is streaming lock, then filter lock. A renderer blocks
// in Receive while paused, so a filter lock held across that call would hang
// every state change of the graph. Stop waits on the streaming lock (without
// the filter lock) until the streaming thread has left.
class CBaseInputPin : public CBasePin, public IMemInputPin {
 public:
  CBaseInputPin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result,
                const wchar_t* pinName);
  ~CBaseInputPin() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // IMemInputPin
  HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override;
  HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  // None by default (E_NOTIMPL): the upstream pin decides alone.
  HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
  HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
  HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample** samples, long count, long* processed) override;
  HRESULT STDMETHODCALLTYPE ReceiveCanBlock() override;

  // IPin: while flushing, Receive answers S_FALSE.
  HRESULT STDMETHODCALLTYPE BeginFlush() override;
  HRESULT STDMETHODCALLTYPE EndFlush() override;

  HRESULT BreakConnect() override;
  HRESULT Inactive() override;

  // S_OK when a sample may be taken now; VFW_E_WRONG_STATE when stopped,
  // S_FALSE while flushing, VFW_E_RUNTIME_ERROR after a streaming error.
  virtual HRESULT CheckStreaming();

  bool IsFlushing() const { return m_bFlushing; }
  bool IsReadOnly() const { return m_bReadOnly; }
  // Held by the streaming calls of a derived pin; see the class comment.
  CCritSec* StreamingLock() { return &m_csStreaming; }

 protected:
  IMemAllocator* m_pAllocator = nullptr;
  bool m_bReadOnly = false;
  volatile bool m_bFlushing = false;
  volatile bool m_bRunTimeError = false;
  CCritSec m_csStreaming;
};

}  // namespace VexaExt::DirectShow
