/*
 * Test doubles for the parameter side: a DSP filter with predictable output, an owner that answers
 * COM requests for the media parameters, and a host callback that writes its calls to a text log.
 * The filter multiplies its input by its first parameter and can add a tail of constant buffers,
 * so a test can work out the expected samples by hand.
 */
#include "dxplugin/Support/DXTestSupport.h"

#include <cstdio>

namespace DXTest {

void CListFilter::Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
                          const Vexa::Audio::DSP::IParamsVariations* variations) {
  if (recordCalls) {
    // The row count is kept in full, but the loop stores the values of the first three rows at
    // most. A row without values is stored empty, so the indexes still match.
    Call call{sampleCount, variations ? variations->GetCount() : 0, {}};
    for (int r = 0; r < call.rows && r < 3; ++r) {
      std::vector<float> row;
      const auto* values = variations->GetValues(r);
      for (int i = 0; values && i < values->GetCount(); ++i) row.push_back(values->GetAt(i));
      call.values.push_back(row);
    }
    calls.push_back(call);
  }
  // lastParams is empty until SetParams has delivered a value, and then audio passes unchanged.
  const float factor = lastParams.empty() ? 1.f : lastParams[0];
  // Output channels without a matching input are left untouched.
  const int count = inputs.GetCount() < outputs.GetCount() ? inputs.GetCount() : outputs.GetCount();
  for (int c = 0; c < count; ++c) {
    const float* in = inputs.GetAt(c)->GetData();
    float* out = outputs.GetAt(c)->GetData();
    const int inStride = inputs.GetAt(c)->GetStride();
    const int outStride = outputs.GetAt(c)->GetStride();
    // An input without data yields silence. The strides allow interleaved buffers: with a stride
    // of 2, a channel uses every second float.
    for (int k = 0; k < sampleCount; ++k) out[k * outStride] = in ? in[k * inStride] * factor : 0.f;
  }
}

bool CListFilter::ProcessTail(TStreams& outputs, int sampleCount,
                              const Vexa::Audio::DSP::IParamsVariations* variations) {
  if (tailCounter >= tailLength) return CBaseCoreDSPFilter::ProcessTail(outputs, sampleCount, variations);
  // Whole buffers are counted, so the tail can overrun its length: from 0, a tail of 100 in
  // buffers of 64 fills two buffers, 128 samples, before the base class takes over.
  tailCounter += sampleCount;
  for (int c = 0; c < outputs.GetCount(); ++c) {
    float* out = outputs.GetAt(c)->GetData();
    const int stride = outputs.GetAt(c)->GetStride();
    for (int k = 0; out && k < sampleCount; ++k) out[k * stride] = tailValue;
  }
  tailValue += tailStep;
  return true;
}

HRESULT STDMETHODCALLTYPE CTestOwner::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!params) return E_NOINTERFACE;
  if (IsEqualIID(iid, DMO::IID_IMediaParams)) {
    *object = static_cast<DMO::IMediaParams*>(params);
  } else if (IsEqualIID(iid, DMO::IID_IMediaParamInfo)) {
    *object = static_cast<DMO::IMediaParamInfo*>(params);
  } else if (IsEqualIID(iid, DMO::IID_IMediaParamsSetUICallback)) {
    *object = static_cast<DMO::IMediaParamsSetUICallback*>(params);
  } else if (IsEqualIID(iid, DMO::IID_IMediaParamsUICallback)) {
    *object = static_cast<DMO::IMediaParamsUICallback*>(params);
  } else if (IsEqualIID(iid, IID_IUnknown)) {
    *object = static_cast<IUnknown*>(this);
    // This pointer is the owner's own, so the reference is counted here. The other interfaces
    // belong to params, which counts them itself.
    AddRef();
    return S_OK;
  } else {
    return E_NOINTERFACE;
  }
  params->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostCallback::ParamsChanged(DWORD* indexes, DWORD count, DMO::MP_DATA* values) {
  // Indexes 0 and 2 with values 0.5 and 1 are logged as "changed 0,2 =0.5 =1".
  std::string text = "changed " + Indexes(indexes, count);
  for (DWORD i = 0; i < count; ++i) {
    char value[32];
    std::snprintf(value, sizeof value, " =%g", values[i]);
    text += value;
  }
  log.push_back(text);
  return answer;
}

std::string CHostCallback::Indexes(const DWORD* indexes, DWORD count) {
  std::string text;
  for (DWORD i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(indexes[i]);
  return text;
}

DMO::MP_ENVELOPE_SEGMENT Segment(double startSeconds, double endSeconds, float startValue, float endValue,
                                 DMO::MP_CURVE_TYPE curve) {
  DMO::MP_ENVELOPE_SEGMENT segment = {};
  // Seconds converts to 100 ns units, so 0.5 becomes 5000000.
  segment.rtStart = Seconds(startSeconds);
  segment.rtEnd = Seconds(endSeconds);
  segment.valStart = startValue;
  segment.valEnd = endValue;
  segment.iCurve = curve;
  return segment;
}

}  // namespace DXTest
