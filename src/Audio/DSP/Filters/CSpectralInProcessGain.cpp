/*
 * Splits a mono signal into up to three bands, scales each one and sums them again, and keeps a
 * second, drawable model of the same bands for the output curves. A row of values goes through
 * SetParams into rows[0], the splitter's orders and the ramp directions, and
 * UpdateSpectralSections turns the angles into coefficients. Process takes each sample through
 * ProcessSpectralSample and, in a moving block, then runs AdvanceRows and a redesign. The sample
 * rate has to come first, because ApplySettings derives from it the factors that SetParams and the
 * ramps use.
 */
#include "Audio/DSP/Filters/CSpectralInProcessGain.h"

#include <cmath>

#include "Audio/DSP/CProcessInfo.h"
#include "Audio/DSP/Filters/CGain.h"
#include "DataModel/Objects/CProductInfo.h"

namespace Vexa::Audio::DSP::Filters {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::EParamType;
using DataModel::Objects::kParamTypeBoolean;
using DataModel::Objects::kParamTypeFloat;
using DataModel::Objects::kParamTypeInteger;

namespace {

const double kTwoPi = 6.283185307179586476925286766559;
// 10 ms as the single-precision 0.01 reads in double: ramps last exactly as
// long as the bypass cross-fade's.
const double kRampSeconds = 0.010000000474974513;
// Three bands need two crossovers. The low band leaves at the first one and never passes the
// second, so one compensation is enough to give it the second's phase.
const int kStages = CSpectralInProcessGain::kMaxBands - 1;
const int kCompensations = CSpectralInProcessGain::kMaxBands - 2;

struct SParamDescription {
  const char* name;
  EParamType type;
  float minimum, maximum, defaultValue;
  const char* unit;
};

// Six per band; the frequency slot of the top band has no use.
const SParamDescription kParams[CSpectralInProcessGain::kParamCount] = {
    {"Bands", kParamTypeInteger, 1.f, 3.f, 3.f, ""},
    {"Low Gain Off", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"Low Mute", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"Low Solo", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"Low Gain", kParamTypeFloat, -24.f, 24.f, 0.f, "dB"},
    {"Low/Mid Frequency", kParamTypeFloat, 20.f, 20000.f, 200.f, "Hz"},
    {"Low/Mid Order", kParamTypeInteger, 1.f, 8.f, 4.f, ""},
    {"Mid Gain Off", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"Mid Mute", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"Mid Solo", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"Mid Gain", kParamTypeFloat, -24.f, 24.f, 0.f, "dB"},
    {"Mid/High Frequency", kParamTypeFloat, 20.f, 20000.f, 2000.f, "Hz"},
    {"Mid/High Order", kParamTypeInteger, 1.f, 8.f, 4.f, ""},
    {"High Gain Off", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"High Mute", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"High Solo", kParamTypeBoolean, 0.f, 1.f, 0.f, ""},
    {"High Gain", kParamTypeFloat, -24.f, 24.f, 0.f, "dB"},
    {"Unused", kParamTypeFloat, 0.f, 1.f, 0.f, ""},
};

// Same order as the curves linked in BuildDisplayGraph: the total at 0, band k at k + 1.
const char* const kCurveNames[CSpectralInProcessGain::kMaxBands + 1] = {"Response", "Low Band", "Mid Band",
                                                                        "High Band"};

const CCurveInfo& CurveInfo(int index) {
  static const CParamInfo xInfo("Frequency", 20.f, kParamTypeFloat, 22000.f, 20.f, "Hz");
  static const CParamInfo yInfo("Gain", -30.f, kParamTypeFloat, 30.f, 0.f, "dB");
  static const CCurveInfo infos[] = {
      CCurveInfo(kCurveNames[0], xInfo, yInfo), CCurveInfo(kCurveNames[1], xInfo, yInfo),
      CCurveInfo(kCurveNames[2], xInfo, yInfo), CCurveInfo(kCurveNames[3], xInfo, yInfo)};
  return infos[index];
}

// The integer part of value + 0.5 within [lowest, highest]; checked before the
// conversion, which is undefined for NaN and for values beyond int.
int RoundedIn(float value, int lowest, int highest) {
  // In double the sum keeps values just below a half apart: 0.49999997 + 0.5 would round up to 1
  // in single precision.
  const double shifted = static_cast<double>(value) + 0.5;
  // The negated test also catches NaN, which fails every comparison and so gives lowest.
  if (!(shifted >= lowest)) return lowest;
  if (shifted >= highest) return highest;
  const int rounded = static_cast<int>(shifted);
  return rounded < lowest ? lowest : rounded;
}

double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
float Clamp01(float x) { return x < 0.f ? 0.f : (x > 1.f ? 1.f : x); }

}  // namespace

CSpectralInProcessGain::CSpectralInProcessGain()
    : CCurvesCoreDSPFilter(kMaxBands + 1), splitter(kStages, kCompensations, kMaxCrossoverOrder) {
  paramsInfo.GetVector().SetSize(kParamCount, true);
  for (int i = 0; i < kParamCount; ++i) {
    const SParamDescription& d = kParams[i];
    // CParamInfo takes the type between minimum and maximum, so the arguments do not follow the
    // field order of the table.
    paramsInfo.GetVector()[i] = CParamInfo(d.name, d.minimum, d.type, d.maximum, d.defaultValue, d.unit);
  }
  outputCurvesInfo.GetVector().SetSize(kMaxBands + 1, true);
  for (int i = 0; i <= kMaxBands; ++i) outputCurvesInfo.GetVector()[i] = CurveInfo(i);

  // Until the first parameters: one band at unity, every crossover of order 4
  // (undesigned, and unused with one band).
  splitter.SetBandCount(1);
  for (int j = 0; j < kStages; ++j) splitter.GetStage(j).SetOrder(4);
  for (int j = 0; j < kCompensations; ++j) splitter.GetCompensation(j).SetOrder(4);
  bandCount = 1;
  for (int k = 0; k < kMaxBands; ++k) {
    bandSignals[k] = 0.0;
    gainMix[k] = 1.0;
    gainMixStep[k] = 0.0;
    level[k] = 1.f;
    levelStep[k] = 0.f;
  }
  rampStep = 0.f;
  rampsActive = false;
  for (SBandValues& row : rows) {
    row.bandCount = 1.f;
    for (float& g : row.gains) g = 1.f;
    for (float& a : row.angles) a = 0.f;
    for (float& o : row.orders) o = 4.f;
  }
  angleFactor = 0.0;
  // Comes last because UpdateDisplay, called from there, reads the band count, the steps and row 0
  // set above.
  InitializeMembers();
}

// The display links are pointers to members, so they are built anew here; copied ones would lead
// into the source object. IFilter is named in the list because a virtual base is constructed by
// the most derived class.
CSpectralInProcessGain::CSpectralInProcessGain(const CSpectralInProcessGain& source)
    : IFilter(),
      CCurvesCoreDSPFilter(source),
      splitter(source.splitter),
      bandCount(source.bandCount),
      rampStep(source.rampStep),
      rampsActive(source.rampsActive),
      angleFactor(source.angleFactor) {
  for (int k = 0; k < kMaxBands; ++k) {
    bandSignals[k] = source.bandSignals[k];
    gainMix[k] = source.gainMix[k];
    gainMixStep[k] = source.gainMixStep[k];
    level[k] = source.level[k];
    levelStep[k] = source.levelStep[k];
  }
  for (int r = 0; r < 3; ++r) rows[r] = source.rows[r];
  InitializeMembers();
}

void CSpectralInProcessGain::InitializeMembers() {
  // Room for the largest cascade is taken now, so that later display updates need no allocation
  // when an order rises.
  for (int i = 0; i < kStages; ++i) lowResponses[i].Reserve(splitter.GetStage(i).lowpass1.GetCapacity());
  BuildDisplayGraph();
  UpdateDisplay();
}

void CSpectralInProcessGain::BuildDisplayGraph() {
  one.SetValue(1.f);
  zero.SetValue(0.f);
  for (int i = 0; i < kStages; ++i) {
    lowSquared[i].SetCount(2);
    lowSquared[i].SetFunction(0, &lowResponses[i]);
    // The same response in both slots of a product gives its square, the magnitude of two equal
    // Butterworth lowpasses in series.
    lowSquared[i].SetFunction(1, &lowResponses[i]);
    highComplement[i].SetCount(2);
    // Slot 0 is the minuend: 1 - L^2. Butterworth low and high powers add up to 1, so this is the
    // highpass magnitude; at the crossover L^2 is 0.5 and both sides show about -6 dB.
    highComplement[i].SetFunction(0, &one);
    highComplement[i].SetFunction(1, &lowSquared[i]);
  }
  total.SetCount(kMaxBands);
  for (int k = 0; k < kMaxBands; ++k) {
    bandResponses[k].SetCount(kMaxBands);
    bandProducts[k].SetCount(2);
    // A placeholder until UpdateDisplay links the band's response; slot 1 stays linked to the
    // display gain for good.
    bandProducts[k].SetFunction(0, &zero);
    bandProducts[k].SetFunction(1, &displayGains[k]);
    total.SetFunction(k, &bandProducts[k]);
  }
  for (int i = 0; i <= kMaxBands; ++i) {
    curves[i].SetCount(2);
    curves[i].SetFunction(0, i == 0 ? static_cast<Math::IFunction*>(&total) : &bandProducts[i - 1]);
    curves[i].SetFunction(1, &todB);
    outputCurves.SetPointerAt(i, &curves[i]);
  }
}

const DataModel::Objects::IConstProductInfo& CSpectralInProcessGain::GetProductInfo() const {
  static const DataModel::Objects::CProductInfo info("Spectral Gain", "1.0", "Copyright (C) Vantrel",
                                                     "Ondrel");
  return info;
}

const IProcessInfo& CSpectralInProcessGain::GetProcessInfo() const {
  static const CProcessInfo info(1, 1);
  return info;
}

void CSpectralInProcessGain::ApplySettings(const TValues&) {
  const bool running = sampleRate > 0.0;
  // Turns Hz into radians per sample: at 48000 Hz, 1000 Hz becomes about 0.131. The ramp step
  // there is 1/480, so a full fade takes 480 samples. Without a rate both are 0 and nothing moves.
  angleFactor = running ? kTwoPi / sampleRate : 0.0;
  rampStep = running ? static_cast<float>(1.0 / (kRampSeconds * sampleRate)) : 0.f;
}

// Ramp positions, gains and angles stay as they are, so a reset does not restart a fade.
void CSpectralInProcessGain::ResetState() { splitter.Reset(); }

void CSpectralInProcessGain::SkipSamples(int sampleCount) {
  // After a gap the filter memory no longer belongs to the signal that follows. The length of the
  // gap does not matter, and the ramps do not advance by it.
  if (sampleCount > 0) ResetState();
}

void CSpectralInProcessGain::ComputeSpectralBandSettings(const TValues& values, int row) {
  if (row < 0 || row > 2) return;
  SBandValues& r = rows[row];
  // A value that gives no finite gain or angle keeps the one in force (row
  // 0) or moves nothing (rows 1 and 2): it would stick in the filter states.
  const bool increments = row > 0;
  r.bandCount = values.GetAt(0);
  for (int b = 0; b < kMaxBands; ++b) {
    // One conversion serves all rows because adding dB is multiplying factors: 0.01 dB per sample
    // in row 1 becomes a factor of about 1.00115 for each sample.
    const float factor = CGain::DecibelsToFactor(values.GetAt(4 + 6 * b));
    if (std::isfinite(factor)) {
      r.gains[b] = factor;
    } else if (increments) {
      r.gains[b] = 1.f;
    }
  }
  for (int b = 0; b < kStages; ++b) {
    const float angle = static_cast<float>(static_cast<double>(values.GetAt(5 + 6 * b)) * angleFactor);
    if (std::isfinite(angle)) {
      r.angles[b] = angle;
    } else if (increments) {
      r.angles[b] = 0.f;
    }
    r.orders[b] = values.GetAt(6 + 6 * b);
  }
}

void CSpectralInProcessGain::SetParams(const TValues& values) {
  if (sampleRate == 0.0 || values.GetCount() != kParamCount) return;
  // Has to precede UpdateSpectralSections below, which designs the crossovers from the angles
  // stored here.
  ComputeSpectralBandSettings(values, 0);

  splitter.SetBandCount(RoundedIn(values.GetAt(0), 1, kMaxBands));
  // Read back from the splitter, so the loops over bands here and the bands it delivers cannot
  // disagree.
  bandCount = splitter.GetCrossoverCount() + 1;

  int orders[kStages];
  for (int j = 0; j < kStages; ++j) {
    orders[j] = RoundedIn(values.GetAt(6 * (j + 1)), 1, kMaxCrossoverOrder);
    splitter.GetStage(j).SetOrder(orders[j]);
  }
  // Compensation j - 1 stands for stage j's allpass.
  for (int j = 0; j < kCompensations; ++j) splitter.GetCompensation(j).SetOrder(orders[j + 1]);

  bool soloed = false;
  // Only bands in use count: with two bands, a solo left on for the high band must not silence the
  // other two.
  for (int k = 0; k < bandCount; ++k) soloed = soloed || values.GetAt(6 * k + 3) > 0.5f;
  for (int k = 0; k < kMaxBands; ++k) {
    const bool off = values.GetAt(6 * k + 1) > 0.5f;
    const bool muted = values.GetAt(6 * k + 2) > 0.5f;
    const bool left = soloed && !(values.GetAt(6 * k + 3) > 0.5f);
    // The sign of a step is the direction of its fade. Mute wins over solo, and gain-off alone
    // moves only the gain mix, so that band stays audible at unity.
    gainMixStep[k] = (off || muted || left) ? -static_cast<double>(rampStep) : static_cast<double>(rampStep);
    levelStep[k] = (muted || left) ? -rampStep : rampStep;
  }
  // The short path in ProcessSpectralSample is right only when each band in use sits at exactly 1
  // and none is falling. The flag is worked out here alone, so it stays set after a fade ends,
  // until the next call.
  rampsActive = false;
  for (int k = 0; k < bandCount; ++k) {
    rampsActive =
        rampsActive || gainMix[k] != 1.0 || level[k] != 1.f || gainMixStep[k] < 0.0 || levelStep[k] < 0.f;
  }
  UpdateSpectralSections();
}

int CSpectralInProcessGain::UpdateSpectralSections() {
  const int crossovers = splitter.GetCrossoverCount();
  for (int j = 0; j < crossovers; ++j) {
    Algorithm::CCrossoverStage& stage = splitter.GetStage(j);
    stage.Design(rows[0].angles[j]);
    // The low band bypasses stage 1, so its compensation must have the same allpass; it is copied
    // after each design to follow a moving crossover.
    if (j >= 1 && j - 1 < splitter.GetCompensationCapacity())
      splitter.GetCompensation(j - 1).CopyCoefficients(stage.allpass);
  }
  return crossovers;
}

float CSpectralInProcessGain::ProcessSpectralSample(float x) {
  splitter.ProcessSample(static_cast<double>(x), bandSignals);
  const SBandValues& r = rows[0];
  for (int k = 0; k < bandCount; ++k) {
    const double c = bandSignals[k];
    const double g = static_cast<double>(r.gains[k]);
    if (!rampsActive) {
      bandSignals[k] = g * c;
    } else {
      // The mix blends between c and g * c: with g = 2 and a mix of 0.5 the band comes out at 1.5
      // * c, then times the level. Positions move after use, so the first sample still has the old
      // ones.
      bandSignals[k] = static_cast<double>(level[k]) * (c + gainMix[k] * (g * c - c));
      // Clamping lands on exactly 0 or 1, which the comparisons with 1 in SetParams depend on.
      gainMix[k] = static_cast<double>(static_cast<float>(Clamp01(gainMix[k] + gainMixStep[k])));
      level[k] = Clamp01(level[k] + levelStep[k]);
    }
  }
  const int compensations = splitter.GetCompensationCount();
  double y = 0.0;
  // With three bands this gives allpass(low) + mid + high. With fewer bands and no compensation
  // the loop is skipped and the lines below add the one or two bands directly.
  for (int i = 0; i < compensations; ++i) y = splitter.GetCompensation(i).ProcessSample(bandSignals[i] + y);
  y += bandSignals[compensations];
  if (splitter.GetCrossoverCount() > 0) y += bandSignals[compensations + 1];
  return Algorithm::FlushDenormal(static_cast<float>(y));
}

void CSpectralInProcessGain::AdvanceRows(int rowCount) {
  SBandValues& r0 = rows[0];
  SBandValues& r1 = rows[1];
  const SBandValues& r2 = rows[2];
  // A ramp driven beyond the float range stops where it is.
  for (int b = 0; b < kMaxBands; ++b) {
    if (rowCount >= 3) {
      // The slope moves before the value, so with three rows the first step already includes row
      // 2: factors 1.01 and 1.001 move the gain by 1.01101.
      const float slope = r1.gains[b] * r2.gains[b];
      if (std::isfinite(slope)) r1.gains[b] = slope;
    }
    const float gain = r0.gains[b] * r1.gains[b];
    if (std::isfinite(gain)) r0.gains[b] = gain;
  }
  for (int b = 0; b < kStages; ++b) {
    if (rowCount >= 3) {
      const float slope = r1.angles[b] + r2.angles[b];
      if (std::isfinite(slope)) r1.angles[b] = slope;
    }
    const float angle = r0.angles[b] + r1.angles[b];
    if (std::isfinite(angle)) r0.angles[b] = angle;
  }
}

void CSpectralInProcessGain::Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
                                     const IParamsVariations* variations) {
  if (inputs.GetCount() < 1 || outputs.GetCount() < 1) return;
  int rowCount = 0;
  if (variations && sampleRate != 0.0) {
    const int given = variations->GetCount() < 3 ? variations->GetCount() : 3;
    // Rows are used up to the first missing or misfitting one.
    for (int r = 0; r < given; ++r) {
      const TValues* values = variations->GetValues(r);
      if (!values || values->GetCount() != kParamCount) break;
      if (r == 0) {
        // Row 0 takes the full parameter path, switches and orders included; the later rows only
        // fill in the increments. This happens before the stream pointers are checked, so the
        // values hold even if no audio is processed.
        SetParams(*values);
      } else {
        ComputeSpectralBandSettings(*values, r);
      }
      rowCount = r + 1;
    }
  }
  const IAudioStream* input = inputs.GetAt(0);
  IAudioStream* output = outputs.GetAt(0);
  if (!input || !output) return;
  const float* in = input->GetData();
  float* out = output->GetData();
  if (!in || !out) return;
  const int inStride = input->GetStride();
  const int outStride = output->GetStride();
  for (int k = 0; k < sampleCount; ++k) {
    out[k * outStride] = ProcessSpectralSample(in[k * inStride]);
    // Moving after the output gives the first sample row 0 exactly. Row 0 keeps its last position
    // after the block, and a following block without variations goes on from there.
    if (rowCount > 1) {
      AdvanceRows(rowCount);
      UpdateSpectralSections();
    }
  }
}

void CSpectralInProcessGain::UpdateDisplay() {
  const double invRate = sampleRate > 0.0 ? 1.0 / sampleRate : 0.0;
  const int crossovers = splitter.GetCrossoverCount();
  for (int i = 0; i < kStages; ++i) {
    if (i < crossovers) {
      lowResponses[i].SetFromCascade(splitter.GetStage(i).lowpass1, invRate);
    } else {
      lowResponses[i].SetInactive();
    }
  }
  // Band j below the top: HP_0 ... HP_(j-1) x LR_j; the top band: every HP_i.
  for (int k = 0; k < kMaxBands; ++k) {
    // Links from a larger band count would otherwise remain as extra factors.
    for (int slot = 0; slot < kMaxBands; ++slot) bandResponses[k].SetFunction(slot, nullptr);
  }
  if (crossovers == 0) {
    bandResponses[0].SetFunction(0, &one);
  } else {
    // With three bands: LR_0, then HP_0 x LR_1, then HP_0 x HP_1.
    for (int j = 0; j <= crossovers; ++j) {
      for (int i = 0; i < j; ++i) bandResponses[j].SetFunction(i, &highComplement[i]);
      if (j < crossovers) bandResponses[j].SetFunction(j, &lowSquared[j]);
    }
  }
  for (int k = 0; k < kMaxBands; ++k) {
    const bool active = k < bandCount;
    bandProducts[k].SetFunction(0, active ? static_cast<Math::IFunction*>(&bandResponses[k]) : &zero);
    float shown = rows[0].gains[k];
    // The curves show where a fade is heading, not its present position. Level is tested first
    // because a muted band also has a falling gain mix and would otherwise be drawn at unity.
    if (!active || levelStep[k] < 0.f) {
      shown = 0.f;
    } else if (gainMixStep[k] < 0.0) {
      shown = 1.f;
    }
    displayGains[k].SetValue(shown);
  }
}

void CSpectralInProcessGain::UpdateOutputCurves() {
  // The model is brought up to date before the flags are raised, so a reader that sees a flag
  // finds the new curve. All curves are flagged without checking which ones changed.
  UpdateDisplay();
  for (int i = 0; i <= kMaxBands; ++i) curveDirtyFlags.GetVector()[i].SetDirty();
}

}  // namespace Vexa::Audio::DSP::Filters
