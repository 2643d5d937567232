#pragma once

#include <cstdint>

#include "Audio/DSP/IFilter.h"
#include "Containers/TPointersValueVector.h"
#include "Core/CDirty.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/CParamInfo.h"

namespace Vexa::Audio::DSP {

// Everything of IFilter that is not one algorithm: the sample rate, the tail
// bookkeeping and the four description collections, which a derived filter
// fills in its constructor. Derived filters supply Clone, GetProductInfo,
// GetProcessInfo and Process, and refine the four hooks below.
//
// Initialize calls ApplySettings, then SetParams with the defaults when asked
// to, Reset, then ResetState, UpdateOutputParamsValues and UpdateOutputCurves.
// ProcessTail runs Process on silence while the tail lasts, then only keeps
// the parameters following row 0 and writes silence.
class CBaseCoreDSPFilter : public virtual IFilter {
 public:
  using TParamInfos =
      CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
  using TCurveInfos =
      CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;

  CBaseCoreDSPFilter() = default;
  CBaseCoreDSPFilter(const CBaseCoreDSPFilter& source) = default;
  CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;
  ~CBaseCoreDSPFilter() override = default;

  const TParamsInfo& GetSettingsInfo() const override { return settingsInfo; }
  TParamsInfo& GetSettingsInfo() override { return settingsInfo; }
  void Initialize(double rate, const TValues* settings, bool resetParams) override;
  void Suspend() override {}
  const TParamsInfo& GetParamsInfo() const override { return paramsInfo; }
  TParamsInfo& GetParamsInfo() override { return paramsInfo; }
  void SetParams(const TValues&) override {}
  const ILegacyPresets& GetLegacyPresets() const override;
  bool ProcessTail(TStreams& outputs, int sampleCount, const IParamsVariations* variations) override;
  void SkipSamples(int) override {}
  int GetTailLength() const override { return tailLength; }
  int GetLatency() const override { return latency; }
  void Reset() override { tailCounter = 0; }
  IOutputDataSync* GetOutputDataSync() override { return nullptr; }
  void UpdateOutputs() override;
  const TParamsInfo& GetOutputParamsInfo() const override { return outputParamsInfo; }
  TParamsInfo& GetOutputParamsInfo() override { return outputParamsInfo; }
  const TValues& GetOutputParamsValues() const override;
  const TCurvesInfo& GetOutputCurvesInfo() const override { return outputCurvesInfo; }
  TCurvesInfo& GetOutputCurvesInfo() override { return outputCurvesInfo; }
  const TCurves& GetOutputCurves() const override;
  Containers::TIVector<Core::IDirty>& GetOutputCurvesDirtyFlags() override;

  double GetSampleRate() const { return sampleRate; }
  int64_t GetTailCounter() const { return tailCounter; }

 protected:
  // Refresh the output parameter values.
  virtual void UpdateOutputParamsValues() {}
  // Refresh the output curves and set the dirty flags of those that changed.
  virtual void UpdateOutputCurves() {}
  // Sample-rate and settings dependent set-up.
  virtual void ApplySettings(const TValues&) {}
  // Clear the processing state (delay lines and the like).
  virtual void ResetState() {}

  double sampleRate = 0.0;
  int tailLength = 0;
  int latency = 0;
  TParamInfos settingsInfo;
  TParamInfos paramsInfo;
  TParamInfos outputParamsInfo;
  TCurveInfos outputCurvesInfo;
  int64_t tailCounter = 0;
};

// A core filter with output curves of its own: one slot per curve, which the
// derived filter points at its curve objects (outputCurves.SetPointerAt), and
// one dirty flag per curve. A copy starts with empty slots and fresh flags,
// to be pointed at the copy's own curves.
class CCurvesCoreDSPFilter : public CBaseCoreDSPFilter {
 public:
  CCurvesCoreDSPFilter& operator=(const CCurvesCoreDSPFilter&) = delete;
  ~CCurvesCoreDSPFilter() override = default;

  const TCurves& GetOutputCurves() const override { return outputCurves; }
  Containers::TIVector<Core::IDirty>& GetOutputCurvesDirtyFlags() override { return curveDirtyFlags; }

 protected:
  explicit CCurvesCoreDSPFilter(int curveCount) : outputCurves(curveCount), curveDirtyFlags(curveCount) {}
  CCurvesCoreDSPFilter(const CCurvesCoreDSPFilter& source)
      : IFilter(),
        CBaseCoreDSPFilter(source),
        outputCurves(source.outputCurves.GetCount()),
        curveDirtyFlags(source.outputCurves.GetCount()) {}

  Containers::TPointersValueVector<Math::IFunction> outputCurves;
  CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> curveDirtyFlags;
};

}  // namespace Vexa::Audio::DSP
