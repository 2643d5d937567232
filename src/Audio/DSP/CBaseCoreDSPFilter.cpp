/*
 * Supplies the default life cycle of a filter: set-up from given or default values, and tail
 * handling that runs the derived filter on silence until a sample counter reaches the tail length.
 * Reset rewinds that counter, so a new tail can start. The getters for optional outputs fall back
 * to shared empty collections.
 */
#include "Audio/DSP/CBaseCoreDSPFilter.h"

#include <cstdint>

#include "Audio/DSP/AudioStreamRoutines.h"
#include "Audio/DSP/CEmptyStream.h"
#include "Audio/DSP/CLegacyPresets.h"
#include "Audio/DSP/CParamsValues.h"
#include "Containers/TPointersValueVector.h"

namespace Vexa::Audio::DSP {

namespace {

// One value per description, each that description's default.
void FillDefaults(const IFilter::TParamsInfo& infos, CParamsValues& values) {
  const int count = infos.GetCount();
  for (int i = 0; i < count; ++i) values.SetAt(i, infos.GetAt(i)->GetDefaultValue());
}

}  // namespace

// The rate is stored before any hook runs, so ApplySettings can already read it, and SetParams can
// rely on what ApplySettings set up. Without resetParams the current parameters stay.
void CBaseCoreDSPFilter::Initialize(double rate, const TValues* settings, bool resetParams) {
  sampleRate = rate;
  if (settings) {
    ApplySettings(*settings);
  } else {
    CParamsValues defaults(settingsInfo.GetCount());
    FillDefaults(settingsInfo, defaults);
    ApplySettings(defaults);
  }
  if (resetParams) {
    const TParamsInfo& params = GetParamsInfo();
    CParamsValues defaults(params.GetCount());
    FillDefaults(params, defaults);
    SetParams(defaults);
  }
  Reset();
  ResetState();
  UpdateOutputParamsValues();
  UpdateOutputCurves();
}

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const {
  static const CLegacyPresets none;
  return none;
}

// The counter is compared before it advances, so a partly covered block still runs in full: with a
// tail of 1000 and blocks of 512, the calls at 0 and 512 process and return true, the one at 1024
// returns false.
bool CBaseCoreDSPFilter::ProcessTail(TStreams& outputs, int sampleCount,
                                     const IParamsVariations* variations) {
  if (tailCounter < static_cast<int64_t>(GetTailLength())) {
    tailCounter += sampleCount;
    const CEmptyStreams silence(GetProcessInfo().GetInputsInfo().GetCount(), sampleCount);
    Process(silence, outputs, sampleCount, variations);
    return true;
  }
  if (variations && variations->GetCount() >= 1) {
    if (const TValues* first = variations->GetValues(0)) SetParams(*first);
  }
  SkipSamples(sampleCount);
  ClearAudioStreams(outputs);
  // Saturates: keeps reporting "tail over" however long the silence lasts.
  if (sampleCount > 0 && tailCounter > INT64_MAX - sampleCount) {
    tailCounter = INT64_MAX;
  } else {
    tailCounter += sampleCount;
  }
  return false;
}

void CBaseCoreDSPFilter::UpdateOutputs() {
  UpdateOutputParamsValues();
  UpdateOutputCurves();
}

const IFilter::TValues& CBaseCoreDSPFilter::GetOutputParamsValues() const {
  static const CParamsValues none(0);
  return none;
}

const IFilter::TCurves& CBaseCoreDSPFilter::GetOutputCurves() const {
  static const Containers::TPointersValueVector<Math::IFunction> none(0);
  return none;
}

Containers::TIVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputCurvesDirtyFlags() {
  static CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> none;
  return none;
}

}  // namespace Vexa::Audio::DSP
