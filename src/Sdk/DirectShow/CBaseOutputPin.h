#pragma once

#include "Sdk/DirectShow/CBasePin.h"

namespace VexaExt::DirectShow {

// An output pin that delivers media samples to a downstream IMemInputPin.
//
// On connection it decides the allocator: the downstream pin's requirements
// (when it has any) are the starting request; the downstream pin's own
// allocator is tried first, then one made by InitAllocator; DecideBufferSize
// (the derived pin's) sets its properties and the downstream pin is told with
// NotifyAllocator. Active commits the allocator, Inactive decommits it, so
// GetDeliveryBuffer works only while the filter is paused or running.
class CBaseOutputPin : public CBasePin {
 public:
  CBaseOutputPin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result,
                 const wchar_t* pinName);
  ~CBaseOutputPin() override;

  // Output pins take no stream calls from upstream: E_UNEXPECTED.
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  HRESULT STDMETHODCALLTYPE BeginFlush() override;
  HRESULT STDMETHODCALLTYPE EndFlush() override;

  HRESULT CheckConnect(IPin* pin) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT BreakConnect() override;
  HRESULT Active() override;
  HRESULT Inactive() override;

  // Sets the allocator's properties from the request (SetProperties); S_OK when usable.
  virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;
  virtual HRESULT DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator);
  // The allocator used when the downstream pin offers none: a system memory allocator.
  virtual HRESULT InitAllocator(IMemAllocator** allocator);

  // A buffer of the agreed allocator (blocks until one is free, unless
  // AM_GBF_NOWAIT). Like every Deliver call, made without the filter lock:
  // Stop decommits the allocator under that lock to end the wait. None of
  // them takes the filter lock either, so that a pin may wait for its own
  // streaming thread under it (a source's Inactive does).
  virtual HRESULT GetDeliveryBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                                    DWORD flags);
  // The downstream pin's Receive; VFW_E_NOT_CONNECTED when unconnected. The
  // downstream pin may block (a paused renderer does until it runs).
  virtual HRESULT Deliver(IMediaSample* sample);
  virtual HRESULT DeliverEndOfStream();
  virtual HRESULT DeliverBeginFlush();
  virtual HRESULT DeliverEndFlush();
  virtual HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

  // The agreed allocator, no reference added; null when unconnected.
  IMemAllocator* Allocator() const { return m_pAllocator; }

 protected:
  IMemAllocator* m_pAllocator = nullptr;
  IMemInputPin* m_pInputPin = nullptr;
};

}  // namespace VexaExt::DirectShow
