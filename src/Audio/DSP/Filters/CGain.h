#pragma once

#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/IPCM16Pass.h"
#include "Math/CConstant.h"

namespace Vexa::Audio::DSP::Filters {

// The product's mono gain: one input parameter "Gain" in dB (-60 to +60,
// default 0), no settings, no tail, and two display curves that are flat over
// frequency (the linear factor, and a phase of 0).
//
// Within a block the gain follows up to three rows of variations: a constant
// value, a straight line in dB, or a line whose slope itself changes per
// sample. Between blocks the gain continues from where the last one ended.
//
// Constant gains also run on 16-bit PCM in one pass (IPCM16Pass, one channel;
// ProcessStereoPCM16 for a stereo pair), ramps only through Process.
class CGain : public CCurvesCoreDSPFilter, public IPCM16Pass {
 public:
  CGain();
  // Takes the descriptions and tail bookkeeping, not the factors: they start
  // at 1.0 until the next SetParams or Initialize.
  CGain(const CGain& source);
  CGain& operator=(const CGain&) = delete;
  ~CGain() override = default;

  // 10^(dB * 0.05): the product in single precision, the power in double.
  static float DecibelsToFactor(float decibels);

  IFilter* Clone() const override { return new CGain(*this); }
  const DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
  const IProcessInfo& GetProcessInfo() const override;
  // Ignored before Initialize and for any count but one value.
  void SetParams(const TValues& values) override;
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const IParamsVariations* variations) override;

  // Both channels of one interleaved stereo buffer (views at offsets 0 and 1,
  // stride 2, the output the input itself or apart from it) in one pass, as
  // TStereoFromMonoFilter offers it: the same products as a Process call per
  // channel. False, and nothing touched, for other views and for ramps; the
  // caller then runs Process per channel.
  static bool ProcessStereo(CGain& left, CGain& right, const TConstStreams& inputs, TStreams& outputs,
                            int sampleCount, const IParamsVariations* variations);

  // IPCM16Pass: one channel, and no more than one row of variations.
  bool ProcessPCM16(const uint8_t* in, uint8_t* out, int channels, int frames,
                    const IParamsVariations* variations) override;
  // Both channels of interleaved stereo 16-bit PCM in one pass, the bytes
  // ProcessStereo gives between the 16-bit conversions. False, and nothing
  // touched, for ramps.
  static bool ProcessStereoPCM16(CGain& left, CGain& right, const uint8_t* in, uint8_t* out, int frames,
                                 const IParamsVariations* variations);

  // [0] the factor of the next sample, [1] and [2] its per-sample multipliers.
  float GetGainFactor(int index) const { return gainFactors[index]; }

 protected:
  void UpdateOutputCurves() override;

 private:
  void InitializeMembers();

  float gainFactors[3];
  Math::CConstantFunction gainCurve;
  Math::CConstantFunction phaseCurve;
};

}  // namespace Vexa::Audio::DSP::Filters
