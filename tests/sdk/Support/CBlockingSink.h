#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CBaseInputPin.h"

namespace VexaTest {

namespace DS = VexaExt::DirectShow;

class CBlockingSink;

class CBlockingSinkPin : public DS::CBaseInputPin {
 public:
  CBlockingSinkPin(CBlockingSink* filter, DS::CCritSec* lock);

  HRESULT CheckMediaType(const DS::CMediaType* type) override;
  HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) override;
  HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) override;
  HRESULT STDMETHODCALLTYPE EndOfStream() override;
  HRESULT STDMETHODCALLTYPE BeginFlush() override;
  HRESULT STDMETHODCALLTYPE EndFlush() override;

 private:
  CBlockingSink* m_pSink;
};

// A sink that blocks in Receive as a renderer does: while paused it holds the
// sample it got until it runs, stops or is flushed (its preroll). With
// holdWhileRunning it also blocks while running, until it stops or is
// flushed (a renderer waiting on its clock, or a full queue). With
// keepSamples it keeps a reference to every sample until it is destroyed, so
// that an upstream allocator runs dry; without sharesAllocator it neither
// offers nor keeps an allocator, so only the upstream pin decommits its own.
// It takes any audio type.
class CBlockingSink : public DS::CCritSec, public DS::CBaseFilter {
 public:
  // With one reference.
  static CBlockingSink* Create();

  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;

  int GetPinCount() override { return 1; }
  DS::CBasePin* GetPin(int n) override { return n == 0 ? &pin : nullptr; }

  // Waits until Receive has been entered count times in all; false after timeoutMs.
  bool WaitForReceives(int count, DWORD timeoutMs);
  // How many Receive calls are blocked right now.
  int Blocked();
  int Received();
  std::vector<BYTE> Data();

  bool holdWhileRunning = false;
  bool keepSamples = false;
  bool sharesAllocator = true;
  CBlockingSinkPin pin;

 private:
  friend class CBlockingSinkPin;
  CBlockingSink();
  ~CBlockingSink() override;
  bool MayReturn() const;
  void Wake();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  FILTER_STATE m_streamState = State_Stopped;
  bool m_flushing = false;
  int m_received = 0;
  int m_blocked = 0;
  std::vector<BYTE> m_data;
  std::vector<IMediaSample*> m_kept;
};

}  // namespace VexaTest
