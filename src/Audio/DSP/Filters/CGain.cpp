/*
 * Multiplies audio by a gain given in decibels, either constant over a block or ramped from sample
 * to sample. Parameter rows become linear factors in gainFactors, which persist between blocks, so
 * a block without rows goes on with the last gain. Process handles one channel and every ramp; the
 * stereo and PCM16 entries take only constant gain and return false before changing anything,
 * which lets the caller fall back to Process. UpdateOutputCurves publishes the current factor as a
 * flat response.
 */
#include "Audio/DSP/Filters/CGain.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Audio/DSP/CProcessInfo.h"
#include "Audio/DSP/PCM16Routines.h"
#include "DataModel/Objects/CParamValueToText.h"
#include "DataModel/Objects/CProductInfo.h"

namespace Vexa::Audio::DSP::Filters {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::kParamTypeFloat;

namespace {

// The -60 to 60 range only describes the parameter. SetFactor does not clamp to it, so 80 dB gives
// a factor of about 10000.
const CParamInfo& GainInfo() {
  static const CParamInfo info("Gain", -60.f, kParamTypeFloat, 60.f, 0.f, "dB",
                               new CParamValueToText("%+.1f", "{value}"));
  return info;
}

const CParamInfo& FrequencyAxisInfo() {
  static const CParamInfo info("Frequency", 20.f, kParamTypeFloat, 22000.f, 20.f, "Hz");
  return info;
}

const CCurveInfo& GainCurveInfo() {
  // The y values are linear factors: 10^-2 to 10^2 around 10^0.
  static const CParamInfo yInfo("Gain", 0.01f, kParamTypeFloat, 100.f, 1.f, "dB");
  static const CCurveInfo info("Frequency Response (Gain)", FrequencyAxisInfo(), yInfo);
  return info;
}

const CCurveInfo& PhaseCurveInfo() {
  static const CParamInfo yInfo("Phase", 0.f, kParamTypeFloat, 1.f, 0.f, "");
  static const CCurveInfo info("Frequency Response (Phase)", FrequencyAxisInfo(), yInfo);
  return info;
}

// A value whose factor is not a finite number (NaN, infinity, or beyond the
// float range) would stick for the rest of the stream, so it is refused like
// a row of the wrong size.
void SetFactor(float& factor, const Containers::TIConstValueVector<float>& values) {
  // A refused value leaves the previous factor in force.
  if (values.GetCount() != 1) return;
  const float candidate = CGain::DecibelsToFactor(values.GetAt(0));
  if (std::isfinite(candidate)) factor = candidate;
}

// A ramp driven beyond the float range must not stick at infinity or NaN:
// the gain stays at the largest finite factor and the ramp stops.
void KeepRampFinite(float (&factors)[3]) {
  if (std::isfinite(factors[0]) && std::isfinite(factors[1]) && std::isfinite(factors[2])) return;
  // NaN can arise when an infinite gain meets a factor of 0; no level can be recovered from it, so
  // the gain returns to 1.
  if (!std::isfinite(factors[0])) factors[0] = std::isnan(factors[0]) ? 1.f : FLT_MAX;
  factors[1] = 1.f;
  factors[2] = 1.f;
}

// Rows past the third are ignored. A negative count passes through and acts as no rows, since
// callers test for > 1, == 1 or loop from 0.
int RowsOf(const IParamsVariations* variations) {
  if (!variations) return 0;
  return variations->GetCount() < 3 ? variations->GetCount() : 3;
}

// The interleaved pair's first sample, or null when the two views are not
// channels 0 and 1 of one stereo buffer.
template <class Stream>
auto PairStart(Stream* first, Stream* second) -> decltype(first->GetData()) {
  if (!first || !second || first->GetStride() != 2 || second->GetStride() != 2) return nullptr;
  auto* data = first->GetData();
  return data && second->GetData() == data + 1 ? data : nullptr;
}

// Left samples by left, right ones by right; one multiply per sample, as the
// per-channel loops do it.
void MultiplyInterleaved(const float* in, float* out, int frames, float left, float right) {
  // Counts single samples, so it is always even and the tail loop can write in pairs. Five frames
  // make 10 samples: 8 go through the vector loop, 2 through the tail.
  const int count = 2 * frames;
  int i = 0;
#if defined(__SSE2__)
  const __m128 factors = _mm_setr_ps(left, right, left, right);
  for (; i + 8 <= count; i += 8) {
    // Both halves are loaded before either is stored, and the unaligned forms are needed because
    // the buffers may start at any float.
    const __m128 a = _mm_loadu_ps(in + i);
    const __m128 b = _mm_loadu_ps(in + i + 4);
    _mm_storeu_ps(out + i, _mm_mul_ps(a, factors));
    _mm_storeu_ps(out + i + 4, _mm_mul_ps(b, factors));
  }
#endif
  for (; i < count; i += 2) {
    out[i] = in[i] * left;
    out[i + 1] = in[i + 1] * right;
  }
}

}  // namespace

bool CGain::ProcessStereo(CGain& left, CGain& right, const TConstStreams& inputs, TStreams& outputs,
                          int sampleCount, const IParamsVariations* variations) {
  // All refusals come before the factors are touched; otherwise the fallback would start from a
  // half-applied change.
  if (inputs.GetCount() < 2 || outputs.GetCount() < 2 || RowsOf(variations) > 1) return false;
  const float* in = PairStart(inputs.GetAt(0), inputs.GetAt(1));
  float* out = PairStart(outputs.GetAt(0), outputs.GetAt(1));
  if (!in || !out || sampleCount < 0) return false;
  // Views that overlap with a shift would see each other's products in the
  // per-channel order; only in place or apart is one pass the same.
  const auto inStart = reinterpret_cast<uintptr_t>(in);
  const auto outStart = reinterpret_cast<uintptr_t>(out);
  // 64 frames span 512 bytes. The ranges are half-open, so buffers that merely touch count as
  // apart.
  const uintptr_t bytes = 2 * sizeof(float) * static_cast<uintptr_t>(sampleCount);
  if (in != out && inStart < outStart + bytes && outStart < inStart + bytes) return false;
  if (RowsOf(variations) == 1) {
    if (const TValues* values = variations->GetValues(0)) {
      // One row serves both channels, but each filter keeps its own factor, so they can still
      // differ when a row is missing or refused.
      SetFactor(left.gainFactors[0], *values);
      SetFactor(right.gainFactors[0], *values);
    }
  }
  MultiplyInterleaved(in, out, sampleCount, left.gainFactors[0], right.gainFactors[0]);
  return true;
}

bool CGain::ProcessStereoPCM16(CGain& left, CGain& right, const uint8_t* in, uint8_t* out, int frames,
                               const IParamsVariations* variations) {
  if (RowsOf(variations) > 1 || frames < 0 || !in || !out) return false;
  if (RowsOf(variations) == 1) {
    if (const TValues* values = variations->GetValues(0)) {
      SetFactor(left.gainFactors[0], *values);
      SetFactor(right.gainFactors[0], *values);
    }
  }
  // The length is in samples, not frames, with the two factors for left and right.
  ScalePCM16(in, out, 2 * frames, left.gainFactors[0], right.gainFactors[0]);
  return true;
}

bool CGain::ProcessPCM16(const uint8_t* in, uint8_t* out, int channels, int frames,
                         const IParamsVariations* variations) {
  if (channels != 1 || RowsOf(variations) > 1 || frames < 0 || !in || !out) return false;
  if (RowsOf(variations) == 1) {
    if (const TValues* values = variations->GetValues(0)) SetFactor(gainFactors[0], *values);
  }
  // Mono has no left and right, so the same factor is passed for both.
  ScalePCM16(in, out, frames, gainFactors[0], gainFactors[0]);
  return true;
}

float CGain::DecibelsToFactor(float decibels) {
  // Decibels / 20 is the power of ten: -20 dB gives about 0.1, 0 dB gives 1, 60 dB gives about
  // 1000.
  const float exponent = decibels * 0.05f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

CGain::CGain() : CCurvesCoreDSPFilter(2) {
  paramsInfo.GetVector().SetSize(1, true);
  paramsInfo.GetVector()[0] = GainInfo();
  outputCurvesInfo.GetVector().SetSize(2, true);
  outputCurvesInfo.GetVector()[0] = GainCurveInfo();
  outputCurvesInfo.GetVector()[1] = PhaseCurveInfo();
  InitializeMembers();
}

// A copy takes over what the base copies but starts at unity gain, not at the source's current
// factor.
CGain::CGain(const CGain& source) : IFilter(), CCurvesCoreDSPFilter(source) { InitializeMembers(); }

// Every constructor must call this: outputCurves has to point at this object's own curve members,
// not at those of a copied filter.
void CGain::InitializeMembers() {
  gainFactors[0] = 1.f;
  gainFactors[1] = 1.f;
  gainFactors[2] = 1.f;
  gainCurve.SetValue(0.f);
  phaseCurve.SetValue(0.f);
  outputCurves.SetPointerAt(0, &gainCurve);
  outputCurves.SetPointerAt(1, &phaseCurve);
}

const DataModel::Objects::IConstProductInfo& CGain::GetProductInfo() const {
  static const DataModel::Objects::CProductInfo info("Gain", "1", "Copyright (C) Vantrel", "");
  return info;
}

const IProcessInfo& CGain::GetProcessInfo() const {
  static const CProcessInfo info(1, 1);
  return info;
}

void CGain::SetParams(const TValues& values) {
  // Until a sample rate is set, values are dropped, not stored for later.
  if (sampleRate == 0.0) return;
  SetFactor(gainFactors[0], values);
}

void CGain::Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
                    const IParamsVariations* variations) {
  if (inputs.GetCount() < 1 || outputs.GetCount() < 1) return;
  const int rows = RowsOf(variations);
  if (variations) {
    for (int i = 0; i < rows; ++i) {
      // Row 0 is the gain in dB, row 1 its change per sample and row 2 the change of that change.
      // A null row keeps the factor from before.
      if (const TValues* values = variations->GetValues(i)) SetFactor(gainFactors[i], *values);
    }
  }
  const IAudioStream& input = *inputs.GetAt(0);
  IAudioStream& output = *outputs.GetAt(0);
  const float* in = input.GetData();
  float* out = output.GetData();
  if (!in || !out) return;
  const int inStride = input.GetStride();
  const int outStride = output.GetStride();

  if (rows <= 1) {
    const float factor = gainFactors[0];
    // Contiguous and interleaved-stereo views get loops the compiler can vectorise.
    if (inStride == 1 && outStride == 1) {
      for (int k = 0; k < sampleCount; ++k) out[k] = in[k] * factor;
    } else if (inStride == 2 && outStride == 2) {
      for (int k = 0; k < sampleCount; ++k) out[2 * k] = in[2 * k] * factor;
    } else {
      for (int k = 0; k < sampleCount; ++k) out[k * outStride] = in[k * inStride] * factor;
    }
    return;
  }

  // Adding decibels is multiplying factors, so the ramp needs no power per sample. Rows of 0 and
  // 20 dB give gains of about 1, 10, 100.
  float factor = gainFactors[0];
  float slope = gainFactors[1];
  if (rows == 2) {
    for (int k = 0; k < sampleCount; ++k) {
      out[k * outStride] = in[k * inStride] * factor;
      factor *= slope;
    }
  } else {
    const float curvature = gainFactors[2];
    for (int k = 0; k < sampleCount; ++k) {
      out[k * outStride] = in[k * inStride] * factor;
      // The slope changes before it is applied: with factors 1, 2 and 2 the gains run 1, 4, 32.
      slope *= curvature;
      factor *= slope;
    }
  }
  // Written back so that a following block without new rows starts where this one ended; the
  // constant path changes nothing and returns earlier.
  gainFactors[0] = factor;
  gainFactors[1] = slope;
  KeepRampFinite(gainFactors);
}

void CGain::UpdateOutputCurves() {
  const float current = gainCurve.GetValue(0.f);
  const float factor = gainFactors[0];
  // Marks the curve dirty only on a change. It starts at 0 while the gain starts at 1, so the
  // first update of a new filter at unity gain is reported too.
  if (current != factor || std::isnan(current) || std::isnan(factor)) {
    gainCurve.SetValue(factor);
    curveDirtyFlags.GetVector()[0].SetDirty();
  }
  phaseCurve.SetValue(0.f);
}

}  // namespace Vexa::Audio::DSP::Filters
