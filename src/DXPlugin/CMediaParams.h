#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Audio/DSP/IFilter.h"
#include "DXPlugin/CParamEnvelope.h"
#include "DXPlugin/IMediaParamsOwner.h"
#include "Sdk/DMO/MediaParams.h"
#include "Sdk/DirectShow/CCritSec.h"
#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt::DXPlugin {

// The plug-in's parameters as the host sees them through the DirectX media
// parameter interfaces. DX parameter 0 is "Bypass", 1 to I the DSP filter's
// input parameters, I + 1 to I + O its output parameters (labelled "OUT:"
// and the name). Each has a current value and an automation envelope.
//
// The object shares the filter's COM identity: QueryInterface goes to the
// owner while it is connected. It counts its own references, so a host may
// keep it beyond the filter's life; the filter calls DisconnectOwner before
// it goes, after which the object answers only for itself and notifies no one.
// Until its last release it keeps the module loaded (DllCanUnloadNow).
//
// The methods take the lock of the envelope they touch, never the filter lock.
class CMediaParams : public DMO::IMediaParams,
                     public DMO::IMediaParamInfo,
                     public DMO::IMediaParamsSetUICallback,
                     public DMO::IMediaParamsUICallback {
 public:
  static constexpr DWORD kAllParams = 0xFFFFFFFF;

  // One reference in *result. E_POINTER without a DSP filter, owner or out
  // pointer; the filter object (which may be null) receives notifications.
  static HRESULT Create(const Vexa::Audio::DSP::IFilter* dspFilter, IUnknown* owner, CMediaParams** result,
                        IMediaParamsOwner* filterObject);

  CMediaParams(const CMediaParams&) = delete;
  CMediaParams& operator=(const CMediaParams&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IMediaParams
  HRESULT STDMETHODCALLTYPE GetParam(DWORD index, DMO::MP_DATA* value) override;
  HRESULT STDMETHODCALLTYPE SetParam(DWORD index, DMO::MP_DATA value) override;
  HRESULT STDMETHODCALLTYPE AddEnvelope(DWORD index, DWORD segmentCount,
                                        DMO::MP_ENVELOPE_SEGMENT* segments) override;
  HRESULT STDMETHODCALLTYPE FlushEnvelope(DWORD index, REFERENCE_TIME start, REFERENCE_TIME end) override;
  HRESULT STDMETHODCALLTYPE SetTimeFormat(GUID timeFormat, DMO::MP_TIMEDATA timeData) override;

  // IMediaParamInfo
  HRESULT STDMETHODCALLTYPE GetParamCount(DWORD* count) override;
  HRESULT STDMETHODCALLTYPE GetParamInfo(DWORD index, DMO::MP_PARAMINFO* info) override;
  HRESULT STDMETHODCALLTYPE GetParamText(DWORD index, WCHAR** text) override;
  HRESULT STDMETHODCALLTYPE GetNumTimeFormats(DWORD* count) override;
  HRESULT STDMETHODCALLTYPE GetSupportedTimeFormat(DWORD index, GUID* timeFormat) override;
  HRESULT STDMETHODCALLTYPE GetCurrentTimeFormat(GUID* timeFormat, DMO::MP_TIMEDATA* timeData) override;

  // IMediaParamsSetUICallback
  HRESULT STDMETHODCALLTYPE SetUICallback(DMO::IMediaParamsUICallback* callback) override;

  // IMediaParamsUICallback: the plug-in's own edits, passed on to the host.
  HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD* indexes, DWORD count) override;
  HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* indexes, DWORD count, DMO::MP_DATA* values) override;
  HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD* indexes, DWORD count) override;

  // The streaming side. The sorted sample positions in [start, end) where an
  // envelope changes (duplicates kept), appended to times after clearing it.
  HRESULT CollectEnvelopeTimes(int64_t start, int64_t end, std::vector<int64_t>& times);
  // The segments of all envelopes: the streaming side keeps room for two
  // change points each.
  int GetSegmentCount() const;
  // Every envelope evaluated at the time of a sample position (SampleTime);
  // changed values notified.
  HRESULT UpdateParamsAt(int64_t position);

  // The filter is going: no more calls into it.
  void DisconnectOwner();

  void SetSampleRate(int rate) { sampleRate = rate; }
  int GetSampleRate() const { return sampleRate; }
  DWORD GetCount() const { return count; }
  // 0 out of range.
  float GetCurrentValue(DWORD index) const;
  // index below GetCount.
  CParamEnvelope& GetEnvelope(DWORD index) const { return envelopes[index]; }

 private:
  CMediaParams(IUnknown* owner, IMediaParamsOwner* filterObject);
  virtual ~CMediaParams();

  HRESULT SetCaptured(DWORD* indexes, DWORD count, bool captured);
  void Notify(DWORD index);
  // The host's callback with one reference, or null.
  DMO::IMediaParamsUICallback* AcquireHostCallback();

  // A host that frees unused libraries must not unload the module under it.
  DirectShow::CBaseObject moduleObject{L"CMediaParams"};
  std::atomic<IMediaParamsOwner*> filter;
  std::atomic<IUnknown*> owner;
  DMO::IMediaParamsUICallback* hostUICallback = nullptr;
  DirectShow::CCritSec callbackLock;
  std::atomic<LONG> refCount{0};
  std::unique_ptr<CParamEnvelope[]> envelopes;
  std::atomic<int> sampleRate{44100};
  std::unique_ptr<DMO::MP_PARAMINFO[]> records;
  DWORD count = 0;
};

}  // namespace VexaExt::DXPlugin
