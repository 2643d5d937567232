#pragma once

#include "Audio/DSP/IAudioStream.h"
#include "Audio/DSP/ILegacyPresets.h"
#include "Audio/DSP/IOutputDataSync.h"
#include "Audio/DSP/IParamsVariations.h"
#include "Audio/DSP/IProcessInfo.h"
#include "Containers/TIValueVector.h"
#include "Containers/TIVector.h"
#include "Core/IDirty.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstProductInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Math/IFunction.h"

namespace Vexa::Audio::DSP {

// The contract between a signal-processing core and whatever hosts it (the
// plug-in core, the bypass manager, the stereo wrapper, host adapters).
//
// Expected order: construct; Initialize (again at every sample-rate change);
// any number of SetParams, Process and ProcessTail; UpdateOutputs whenever
// outputs are to be refreshed, then read the output values, curves and dirty
// flags; Suspend when processing stops; destroy.
//
// A filter takes no lock: its owner serialises every call.
class IFilter {
 public:
  using TParamsInfo = Containers::TIVector<DataModel::Objects::IConstParamInfo>;
  using TCurvesInfo = Containers::TIVector<DataModel::Objects::IConstCurveInfo>;
  using TValues = Containers::TIConstValueVector<float>;
  using TCurves = Containers::TIConstValueVector<const Math::IFunction&>;
  using TStreams = Containers::TIVector<IAudioStream>;
  using TConstStreams = Containers::TIConstVector<IAudioStream>;

  // A deep copy, owned by the caller.
  virtual IFilter* Clone() const = 0;
  virtual const DataModel::Objects::IConstProductInfo& GetProductInfo() const = 0;
  // The descriptions of the settings given to Initialize.
  virtual const TParamsInfo& GetSettingsInfo() const = 0;
  virtual TParamsInfo& GetSettingsInfo() = 0;
  // Null settings stand for their defaults; resetParams returns every input
  // parameter to its default.
  virtual void Initialize(double sampleRate, const TValues* settings, bool resetParams) = 0;
  virtual void Suspend() = 0;
  // The input parameters.
  virtual const TParamsInfo& GetParamsInfo() const = 0;
  virtual TParamsInfo& GetParamsInfo() = 0;
  // One value per input parameter, in the order of GetParamsInfo.
  virtual void SetParams(const TValues& values) = 0;
  virtual const ILegacyPresets& GetLegacyPresets() const = 0;
  virtual const IProcessInfo& GetProcessInfo() const = 0;
  // Streams of at least sampleCount frames, as many as GetProcessInfo reports;
  // variations (null: none) move the parameters within the block.
  virtual void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
                       const IParamsVariations* variations) = 0;
  // Renders output after the input stopped; true while there still is some.
  virtual bool ProcessTail(TStreams& outputs, int sampleCount, const IParamsVariations* variations) = 0;
  // sampleCount samples went by without processing.
  virtual void SkipSamples(int sampleCount) = 0;
  virtual int GetTailLength() const = 0;
  virtual int GetLatency() const = 0;
  // Restarts the tail count: the tail is counted from the last call.
  virtual void Reset() = 0;
  // Null when the filter paces no output refreshes of its own.
  virtual IOutputDataSync* GetOutputDataSync() = 0;
  // Recomputes the output values and curves.
  virtual void UpdateOutputs() = 0;
  virtual const TParamsInfo& GetOutputParamsInfo() const = 0;
  virtual TParamsInfo& GetOutputParamsInfo() = 0;
  virtual const TValues& GetOutputParamsValues() const = 0;
  virtual const TCurvesInfo& GetOutputCurvesInfo() const = 0;
  virtual TCurvesInfo& GetOutputCurvesInfo() = 0;
  virtual const TCurves& GetOutputCurves() const = 0;
  // One flag per output curve, set by the filter when the curve changed and
  // cleared by whoever consumed the change.
  virtual Containers::TIVector<Core::IDirty>& GetOutputCurvesDirtyFlags() = 0;
  virtual ~IFilter() = default;
};

}  // namespace Vexa::Audio::DSP
