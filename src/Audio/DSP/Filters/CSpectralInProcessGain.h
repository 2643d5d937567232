#pragma once

#include "Audio/DSP/Algorithm/CBandSplitter.h"
#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"
#include "Audio/DSP/Algorithm/CFrequencyResponse.h"
#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/FunctionsLibrary.h"
#include "Math/TFunctionsOperation.h"

namespace Vexa::Audio::DSP::Filters {

// A mono gain per frequency band: the signal is split into one to three bands
// by phase-coherent crossovers (Linkwitz-Riley, Butterworth squared), each
// band gets its own gain with gain-off, mute and solo switches that fade over
// 10 ms, and the bands are summed back through allpass compensation, so with
// every gain at 0 dB the output is an allpass of the input.
//
// Input parameters, six per band k = 0, 1, 2:
//   6k     k = 0: number of bands (1 to 3); k = 1, 2: order of the crossover
//          below band k (1 to kMaxCrossoverOrder)
//   6k + 1 gain off (above 0.5 the band passes at unity)
//   6k + 2 mute, 6k + 3 solo (above 0.5)
//   6k + 4 gain in dB
//   6k + 5 k = 0, 1: frequency in Hz of the crossover above band k
// Counts, orders and frequencies are kept in their ranges whatever a host or
// a stored state gives (frequencies below half the sample rate).
//
// Output curves, in dB over the frequency: the whole response, then each
// band's share of it.
class CSpectralInProcessGain : public CCurvesCoreDSPFilter {
 public:
  static constexpr int kParamCount = 18;
  static constexpr int kMaxBands = 3;
  static constexpr int kMaxCrossoverOrder = 8;

  CSpectralInProcessGain();
  // Takes the splitter with its coefficients and states, the band settings
  // and ramps; the display graph is the copy's own.
  CSpectralInProcessGain(const CSpectralInProcessGain& source);
  CSpectralInProcessGain& operator=(const CSpectralInProcessGain&) = delete;
  ~CSpectralInProcessGain() override = default;

  IFilter* Clone() const override { return new CSpectralInProcessGain(*this); }
  const DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
  const IProcessInfo& GetProcessInfo() const override;
  // Ignored before Initialize and for a row of another size than kParamCount.
  void SetParams(const TValues& values) override;
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const IParamsVariations* variations) override;
  void SkipSamples(int sampleCount) override;

  // One sample through splitter, band gains and sum.
  float ProcessSpectralSample(float x);
  // Row r (0 to 2) of band values from a row of input values: linear gains,
  // crossover angles in radians per sample, orders and band count as given.
  // For rows 1 and 2 the gains are per-sample factors and the angles
  // per-sample increments.
  void ComputeSpectralBandSettings(const TValues& values, int row);
  // Redesigns the active crossovers for row 0 and copies the later stages'
  // allpasses into the compensation cascades; answers the crossover count.
  int UpdateSpectralSections();

  int GetBandCount() const { return bandCount; }
  const Algorithm::CBandSplitter& GetSplitter() const { return splitter; }
  float GetRampStep() const { return rampStep; }
  bool AreRampsActive() const { return rampsActive; }
  // Row 0 values in force.
  float GetBandGain(int band) const { return rows[0].gains[band]; }
  float GetCrossoverAngle(int crossover) const { return rows[0].angles[crossover]; }

 protected:
  void ApplySettings(const TValues& settings) override;
  void ResetState() override;
  void UpdateOutputCurves() override;

 private:
  struct SBandValues {
    float bandCount;
    float gains[kMaxBands];
    float angles[kMaxBands - 1];
    float orders[kMaxBands - 1];
  };
  using TProduct = Math::TFunctionsOperation<Math::FunctionsLibrary::Product>;
  using TDifference = Math::TFunctionsOperation<Math::FunctionsLibrary::Difference>;
  using TSum = Math::TFunctionsOperation<Math::FunctionsLibrary::Sum>;

  void InitializeMembers();
  // The fixed links of the display graph (no member owns another).
  void BuildDisplayGraph();
  // The band responses, their links and the display gains for the current
  // band count, coefficients and ramps; allocates nothing.
  void UpdateDisplay();
  // After a sample of a block with rowCount rows: row 1 moves by row 2, then
  // row 0 by row 1 (angles by addition, gains by multiplication).
  void AdvanceRows(int rowCount);

  Algorithm::CBandSplitter splitter;
  int bandCount;
  double bandSignals[kMaxBands];
  // Per band: gain crossfade position (1 applies the gain, 0 passes at unity)
  // and its step, then level (1 full, 0 silent) and its step.
  double gainMix[kMaxBands];
  double gainMixStep[kMaxBands];
  float level[kMaxBands];
  float levelStep[kMaxBands];
  float rampStep;
  bool rampsActive;
  SBandValues rows[3];
  double angleFactor;

  // Display: L_i (stage lowpass magnitude), LR_i = L_i^2, HP_i = 1 - LR_i,
  // band responses built from them, band products with the display gains,
  // their sum, and all four through the dB function.
  Algorithm::CFilterCascadeGainResponse lowResponses[kMaxBands - 1];
  TProduct lowSquared[kMaxBands - 1];
  TDifference highComplement[kMaxBands - 1];
  Math::CConstantFunction one;
  Math::CConstantFunction zero;
  TProduct bandResponses[kMaxBands];
  Math::CConstantFunction displayGains[kMaxBands];
  TProduct bandProducts[kMaxBands];
  TSum total;
  Math::CFunctionsComposition curves[kMaxBands + 1];
  Algorithm::CTodBFunction todB;
};

}  // namespace Vexa::Audio::DSP::Filters
