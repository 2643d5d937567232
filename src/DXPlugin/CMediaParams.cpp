/*
 * Holds the parameter table a host automates and moves values between host, plug-in and audio
 * side. Create builds one record and one envelope per DX index; the records then stay fixed, and
 * the current values live in the envelopes. The host writes through SetParam and AddEnvelope, the
 * plug-in's own edits come through ParamsChanged, and streaming evaluates the envelopes with
 * UpdateParamsAt. Changed values reach the filter through Notify, and edits also go on to the
 * host's callback. Segments are added and evaluated with the current sample rate, so it has to be
 * set before either.
 */
#include "DXPlugin/CMediaParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "DXPlugin/ReferenceTime.h"

namespace VexaExt::DXPlugin {

namespace {

using Vexa::DataModel::Objects::IConstParamInfo;

// An ANSI text as at most 31 wide characters, terminated.
void CopyAnsiToWide(const char* text, WCHAR (&destination)[32]) {
  destination[0] = 0;
  if (!text || !*text) return;
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // The length counts the terminator, so 1 is an empty text and 0 a failed conversion; both leave
  // the destination empty.
  if (length <= 1) return;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length) <= 0) return;
  // A text of 40 characters gives length 41: 31 are kept and the terminator goes to index 31, the
  // last element.
  const size_t kept = std::min(static_cast<size_t>(length - 1), static_cast<size_t>(31));
  std::memcpy(destination, wide.data(), kept * sizeof(WCHAR));
  destination[kept] = 0;
}

// Types 0 and 3 become MPT_BOOL and can only jump; type 1 becomes an integer and the rest floats,
// which may also follow linear and square curves. The prefix counts towards the 31 characters of
// the label, so "OUT:" leaves 27 for the name.
void FillRecord(const IConstParamInfo& description, const char* labelPrefix, DMO::MP_PARAMINFO& record) {
  record = DMO::MP_PARAMINFO{};
  const int type = description.GetType();
  if (type == 0 || type == 3) {
    record.mpType = DMO::MPT_BOOL;
  } else if (type == 1) {
    record.mpType = DMO::MPT_INT;
  } else {
    record.mpType = DMO::MPT_FLOAT;
  }
  record.mpCaps = type == 0 || type == 3 ? DMO::MP_CAPS_CURVE_JUMP
                                         : DMO::MP_CAPS_CURVE_JUMP | DMO::MP_CAPS_CURVE_LINEAR |
                                               DMO::MP_CAPS_CURVE_SQUARE | DMO::MP_CAPS_CURVE_INVSQUARE;
  record.mpdMinValue = description.GetMin();
  record.mpdMaxValue = description.GetMax();
  record.mpdNeutralValue = description.GetDefaultValue();
  CopyAnsiToWide(description.GetUnit(), record.szUnitText);
  const char* name = description.GetName() ? description.GetName() : "";
  const std::string label = std::string(labelPrefix) + name;
  CopyAnsiToWide(label.c_str(), record.szLabel);
}

bool IsIndexValid(DWORD index, DWORD count) { return index < count; }

}  // namespace

CMediaParams::CMediaParams(IUnknown* ownerObject, IMediaParamsOwner* filterObject)
    : filter(filterObject), owner(ownerObject) {}

CMediaParams::~CMediaParams() {
  if (hostUICallback) hostUICallback->Release();
}

HRESULT CMediaParams::Create(const Vexa::Audio::DSP::IFilter* dspFilter, IUnknown* owner,
                             CMediaParams** result, IMediaParamsOwner* filterObject) {
  if (!result || !owner || !dspFilter) return E_POINTER;
  *result = nullptr;
  try {
    const Vexa::Audio::DSP::IFilter::TParamsInfo& inputs = dspFilter->GetParamsInfo();
    const Vexa::Audio::DSP::IFilter::TParamsInfo& outputs = dspFilter->GetOutputParamsInfo();
    const int inputCount = inputs.GetCount();
    const int outputCount = outputs.GetCount();
    CMediaParams* created = new (std::nothrow) CMediaParams(owner, filterObject);
    if (!created) return E_OUTOFMEMORY;
    // Deleted on every way out until the caller has it.
    struct Holder {
      CMediaParams* held;
      // The reference count stays 0 until the end of Create, so the object is deleted directly
      // rather than released.
      ~Holder() { delete held; }
      CMediaParams* operator->() const { return held; }
    } object{created};
    const DWORD count = static_cast<DWORD>(1 + inputCount + outputCount);
    object->envelopes.reset(new (std::nothrow) CParamEnvelope[count]);
    object->records.reset(new (std::nothrow) DMO::MP_PARAMINFO[count]);
    if (!object->envelopes || !object->records) return E_OUTOFMEMORY;
    // SetParam rejects an index not below count, so count has to be set before the loop that
    // stores the defaults, and only once both arrays exist.
    object->count = count;

    DMO::MP_PARAMINFO& bypass = object->records[0];
    bypass = DMO::MP_PARAMINFO{};
    bypass.mpType = DMO::MPT_BOOL;
    bypass.mpCaps = DMO::MP_CAPS_CURVE_JUMP;
    bypass.mpdMinValue = 0.f;
    bypass.mpdMaxValue = 1.f;
    bypass.mpdNeutralValue = 0.f;
    CopyAnsiToWide("Bypass", bypass.szLabel);
    object->envelopes[0].TakeInfo(bypass);

    for (DWORD i = 1; i < count; ++i) {
      // With 3 inputs and 2 outputs count is 6: indexes 1 to 3 read inputs 0 to 2, and indexes 4
      // and 5 read outputs 0 and 1 (5 - 1 - 3 = 1).
      const bool isInput = static_cast<int>(i) <= inputCount;
      const IConstParamInfo& description = isInput ? *inputs.GetAt(static_cast<int>(i) - 1)
                                                   : *outputs.GetAt(static_cast<int>(i) - 1 - inputCount);
      FillRecord(description, isInput ? "" : "OUT:", object->records[i]);
      object->envelopes[i].TakeInfo(object->records[i]);
      // Going through SetParam limits the default to the record's range. If it differs from the
      // envelope's value, the filter object is notified while Create is still running, before the
      // caller has the result.
      object->SetParam(i, description.GetDefaultValue());
    }
    object->AddRef();
    *result = object.held;
    object.held = nullptr;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT STDMETHODCALLTYPE CMediaParams::QueryInterface(REFIID iid, void** object) {
  if (IUnknown* filterObject = owner.load()) return filterObject->QueryInterface(iid, object);
  if (!object) return E_POINTER;
  *object = nullptr;
  // Each cast picks the matching base, since the four bases have separate vtables. IUnknown shares
  // the IMediaParams pointer, so the object's identity stays the same from one query to the next.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, DMO::IID_IMediaParams)) {
    *object = static_cast<DMO::IMediaParams*>(this);
  } else if (IsEqualIID(iid, DMO::IID_IMediaParamInfo)) {
    *object = static_cast<DMO::IMediaParamInfo*>(this);
  } else if (IsEqualIID(iid, DMO::IID_IMediaParamsSetUICallback)) {
    *object = static_cast<DMO::IMediaParamsSetUICallback*>(this);
  } else if (IsEqualIID(iid, DMO::IID_IMediaParamsUICallback)) {
    *object = static_cast<DMO::IMediaParamsUICallback*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE CMediaParams::AddRef() { return static_cast<ULONG>(++refCount); }

ULONG STDMETHODCALLTYPE CMediaParams::Release() {
  const LONG remaining = --refCount;
  if (remaining == 0) delete this;
  return static_cast<ULONG>(remaining);
}

// Neither pointer carries a reference, so this has to run before the filter is destroyed. Values,
// envelopes and the host's callback are untouched.
void CMediaParams::DisconnectOwner() {
  filter = nullptr;
  owner = nullptr;
}

float CMediaParams::GetCurrentValue(DWORD index) const {
  return IsIndexValid(index, count) ? envelopes[index].GetCurrentValue() : 0.f;
}

void CMediaParams::Notify(DWORD index) {
  if (IMediaParamsOwner* filterObject = filter.load()) filterObject->NotifyParamChanged(index);
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParam(DWORD index, DMO::MP_DATA* value) {
  if (!IsIndexValid(index, count)) return E_INVALIDARG;
  if (!value) return E_POINTER;
  *value = envelopes[index].GetCurrentValue();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::SetParam(DWORD index, DMO::MP_DATA value) {
  if (!IsIndexValid(index, count)) return E_INVALIDARG;
  // Not a number would pass both limits and reach the audio.
  if (std::isnan(value)) return E_INVALIDARG;
  const DMO::MP_PARAMINFO& record = records[index];
  // With a range of 0 to 1, 1.5 is stored as 1 and -0.2 as 0. Infinities get past the check above
  // and end at a limit too.
  float v = value > record.mpdMaxValue ? record.mpdMaxValue : value;
  v = v < record.mpdMinValue ? record.mpdMinValue : v;
  CParamEnvelope& envelope = envelopes[index];
  const float previous = envelope.GetCurrentValue();
  envelope.SetExplicitValue(v);
  // The limited value is compared, so pushing further against a limit already reached notifies
  // nobody.
  if (v != previous) Notify(index);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::AddEnvelope(DWORD index, DWORD segmentCount,
                                                    DMO::MP_ENVELOPE_SEGMENT* segments) {
  if (index != kAllParams && !IsIndexValid(index, count)) return E_INVALIDARG;
  // Tested before the pointer, so an empty list succeeds even when segments is null.
  if (segmentCount == 0) return S_OK;
  if (!segments) return E_POINTER;
  // The whole list is checked before an envelope is touched, so one NaN or infinite value rejects
  // it with nothing added.
  for (DWORD i = 0; i < segmentCount; ++i) {
    if (!std::isfinite(segments[i].valStart) || !std::isfinite(segments[i].valEnd)) return E_INVALIDARG;
  }
  // Read once, so that all envelopes use the same rate even if it changes meanwhile.
  const int rate = sampleRate;
  if (index != kAllParams) return envelopes[index].AddSegments(segments, segmentCount, rate);
  // Stops at the first failure; the envelopes before it keep the segments they were given.
  for (DWORD i = 0; i < count; ++i) {
    const HRESULT result = envelopes[i].AddSegments(segments, segmentCount, rate);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::FlushEnvelope(DWORD index, REFERENCE_TIME start, REFERENCE_TIME end) {
  if (index != kAllParams && !IsIndexValid(index, count)) return E_INVALIDARG;
  if (start > end) return E_INVALIDARG;
  if (index != kAllParams) {
    envelopes[index].Flush(start, end);
    return S_OK;
  }
  for (DWORD i = 0; i < count; ++i) envelopes[i].Flush(start, end);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::SetTimeFormat(GUID timeFormat, DMO::MP_TIMEDATA) {
  // Reference time, in units of 100 ns, is the one format offered. Another would have to be added
  // to the three time format getters below as well.
  return IsEqualGUID(timeFormat, DMO::GUID_TIME_REFERENCE) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParamCount(DWORD* result) {
  if (!result) return E_POINTER;
  *result = count;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParamInfo(DWORD index, DMO::MP_PARAMINFO* info) {
  if (!IsIndexValid(index, count)) return E_INVALIDARG;
  if (!info) return E_POINTER;
  std::memcpy(info, &records[index], sizeof(DMO::MP_PARAMINFO));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetParamText(DWORD index, WCHAR** text) {
  if (!IsIndexValid(index, count)) return E_INVALIDARG;
  if (!text) return E_POINTER;
  const DMO::MP_PARAMINFO& record = records[index];
  const size_t labelLength = wcsnlen(record.szLabel, 32);
  const size_t unitLength = wcsnlen(record.szUnitText, 32);
  // Two terminated texts and a final zero that closes the list: label "Gain" with unit "dB" takes
  // 4 + 2 + 3 = 9 characters, with zeros at 4, 7 and 8. The caller frees the block with
  // CoTaskMemFree.
  const size_t total = labelLength + unitLength + 3;
  WCHAR* block = static_cast<WCHAR*>(CoTaskMemAlloc(total * sizeof(WCHAR)));
  if (!block) return E_OUTOFMEMORY;
  std::memcpy(block, record.szLabel, labelLength * sizeof(WCHAR));
  block[labelLength] = 0;
  std::memcpy(block + labelLength + 1, record.szUnitText, unitLength * sizeof(WCHAR));
  block[labelLength + 1 + unitLength] = 0;
  block[total - 1] = 0;
  *text = block;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetNumTimeFormats(DWORD* result) {
  if (!result) return E_POINTER;
  *result = 1;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetSupportedTimeFormat(DWORD index, GUID* timeFormat) {
  if (!timeFormat) return E_POINTER;
  if (index != 0) return E_INVALIDARG;
  *timeFormat = DMO::GUID_TIME_REFERENCE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::GetCurrentTimeFormat(GUID* timeFormat, DMO::MP_TIMEDATA*) {
  if (!timeFormat) return E_POINTER;
  *timeFormat = DMO::GUID_TIME_REFERENCE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMediaParams::SetUICallback(DMO::IMediaParamsUICallback* callback) {
  // The new callback gets its reference before the old one loses its own, so setting the same
  // object again cannot destroy it.
  if (callback) callback->AddRef();
  DMO::IMediaParamsUICallback* previous = nullptr;
  {
    DirectShow::CAutoLock guard(&callbackLock);
    previous = hostUICallback;
    hostUICallback = callback;
  }
  // Released outside the lock, because a last release can run host code that calls back in here.
  if (previous) previous->Release();
  return S_OK;
}

DMO::IMediaParamsUICallback* CMediaParams::AcquireHostCallback() {
  DirectShow::CAutoLock guard(&callbackLock);
  // The reference is taken under the lock, so a SetUICallback on another thread cannot end the
  // callback while the caller uses it. The caller calls the host without the lock and then
  // releases.
  if (hostUICallback) hostUICallback->AddRef();
  return hostUICallback;
}

// Marks the valid indexes even when others are out of range, but a single bad index gives E_FAIL
// and the host is not called. Otherwise the host's answer becomes the result.
HRESULT CMediaParams::SetCaptured(DWORD* indexes, DWORD indexCount, bool captured) {
  if (indexCount > 0 && !indexes) return E_POINTER;
  HRESULT result = S_OK;
  for (DWORD i = 0; i < indexCount; ++i) {
    if (IsIndexValid(indexes[i], count)) {
      envelopes[indexes[i]].SetCaptured(captured);
    } else {
      result = E_FAIL;
    }
  }
  if (FAILED(result)) return result;
  if (DMO::IMediaParamsUICallback* host = AcquireHostCallback()) {
    result = captured ? host->ParamsBeginCapture(indexes, indexCount)
                      : host->ParamsEndCapture(indexes, indexCount);
    host->Release();
  }
  return result;
}

HRESULT STDMETHODCALLTYPE CMediaParams::ParamsBeginCapture(DWORD* indexes, DWORD indexCount) {
  return SetCaptured(indexes, indexCount, true);
}

HRESULT STDMETHODCALLTYPE CMediaParams::ParamsEndCapture(DWORD* indexes, DWORD indexCount) {
  return SetCaptured(indexes, indexCount, false);
}

HRESULT STDMETHODCALLTYPE CMediaParams::ParamsChanged(DWORD* indexes, DWORD indexCount,
                                                      DMO::MP_DATA* values) {
  if (indexCount > 0 && (!indexes || !values)) return E_POINTER;
  HRESULT result = S_OK;
  // The first failure ends the call: values already set stay set, and both ApplyParamsWhenIdle and
  // the host call are skipped.
  for (DWORD i = 0; i < indexCount; ++i) {
    result = SetParam(indexes[i], values[i]);
    if (FAILED(result)) return result;
  }
  // Called once after the whole batch, so the filter finds all the new values in place.
  if (IMediaParamsOwner* filterObject = filter.load()) filterObject->ApplyParamsWhenIdle();
  if (DMO::IMediaParamsUICallback* host = AcquireHostCallback()) {
    result = host->ParamsChanged(indexes, indexCount, values);
    host->Release();
  }
  return result;
}

HRESULT CMediaParams::CollectEnvelopeTimes(int64_t start, int64_t end, std::vector<int64_t>& times) {
  times.clear();
  const int rate = sampleRate;
  for (DWORD i = 0; i < count; ++i) {
    const HRESULT result = envelopes[i].CollectTimes(start, end, rate, times);
    if (FAILED(result)) return result;
  }
  // Positions are gathered envelope by envelope, so 0 and 100 from one and 50 from the next become
  // 0, 50, 100 here. After a failure above, the list may be partly filled and is unsorted.
  std::sort(times.begin(), times.end());
  return S_OK;
}

int CMediaParams::GetSegmentCount() const {
  int total = 0;
  for (DWORD i = 0; i < count; ++i) total += envelopes[i].GetSegmentCount();
  return total;
}

HRESULT CMediaParams::UpdateParamsAt(int64_t position) {
  const int rate = sampleRate;
  // Without a rate there is no time to evaluate at.
  if (rate <= 0) return S_OK;
  // The inverse of the change points' mapping: a piece that starts at a
  // segment's change point is evaluated inside that segment.
  const REFERENCE_TIME t = SampleTime(position, rate);
  for (DWORD i = 0; i < count; ++i) {
    CParamEnvelope& envelope = envelopes[i];
    // Kept for the comparison below, so an envelope whose value stays the same costs the filter no
    // call.
    const float previous = envelope.GetCurrentValue();
    envelope.Evaluate(t, rate);
    if (envelope.GetCurrentValue() != previous) Notify(i);
  }
  return S_OK;
}

}  // namespace VexaExt::DXPlugin
