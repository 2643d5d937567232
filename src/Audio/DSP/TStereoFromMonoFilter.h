#pragma once

#include <type_traits>
#include <utility>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/COutputDataSync.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CProcessInfo.h"
#include "Audio/DSP/IFilter.h"
#include "Audio/DSP/IPCM16Pass.h"
#include "Audio/DSP/TMonoToStereoInfo.h"
#include "Containers/TVectorMux.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/CParamInfo.h"
#include "Math/CConstFunctionValuesMux.h"

namespace Vexa::Audio::DSP {

// Whether a mono filter T offers a pass over both channels of a stereo buffer.
template <class T, class = void>
struct THasStereoPass : std::false_type {};
template <class T>
struct THasStereoPass<
    T, std::void_t<decltype(T::ProcessStereo(
           std::declval<T&>(), std::declval<T&>(), std::declval<const IFilter::TConstStreams&>(),
           std::declval<IFilter::TStreams&>(), 0, std::declval<const IParamsVariations*>()))>>
    : std::true_type {};

// Whether it offers such a pass over stereo 16-bit PCM.
template <class T, class = void>
struct THasStereoPCM16Pass : std::false_type {};
template <class T>
struct THasStereoPCM16Pass<T, std::void_t<decltype(T::ProcessStereoPCM16(
                                  std::declval<T&>(), std::declval<T&>(), std::declval<const uint8_t*>(),
                                  std::declval<uint8_t*>(), 0, std::declval<const IParamsVariations*>()))>>
    : std::true_type {};

// A stereo filter made of two mono filters of class T: stream 0 goes to the
// left one, stream 1 to the right one, and both get the same initialisation,
// parameters and variations, so only their audio state differs. The input
// parameters are the mono filter's (shared by both channels); audio inputs
// and outputs are doubled; output parameters and curves appear once per
// channel, named with " (L)" and " (R)".
//
//   TStereoFromMonoFilter<Filters::CGain> core;  // the product's DSP core
//
// T needs a default and a copy constructor. A T with a static
// ProcessStereo(left, right, inputs, outputs, sampleCount, variations) that
// returns true has processed both channels in one pass; false falls back to a
// Process call per channel. Likewise a static ProcessStereoPCM16(left, right,
// in, out, frames, variations) is the filter's IPCM16Pass for two channels;
// without one the pass always answers false.
template <class T>
class TStereoFromMonoFilter : public virtual IFilter, public IPCM16Pass {
 public:
  using TParamInfos = TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
  using TCurveInfos = TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>;
  using TDirtyFlags = Containers::TVectorMux<Core::IDirty, Containers::TIVector<Core::IDirty>>;

  TStereoFromMonoFilter()
      : left(),
        right(),
        outputValues(left.GetOutputParamsValues(), right.GetOutputParamsValues()),
        outputCurves(left.GetOutputCurves(), right.GetOutputCurves()),
        curveDirtyFlags(left.GetOutputCurvesDirtyFlags(), right.GetOutputCurvesDirtyFlags()),
        inputCount(2 * left.GetProcessInfo().GetInputsInfo().GetCount()),
        outputCount(2 * left.GetProcessInfo().GetOutputsInfo().GetCount()),
        processInfo(inputCount, outputCount),
        outputSync(&left, &right) {
    outputParamsInfo.Build(left.GetOutputParamsInfo());
    outputCurvesInfo.Build(left.GetOutputCurvesInfo());
    NameAudioPorts();
  }

  TStereoFromMonoFilter(const TStereoFromMonoFilter& source)
      : IFilter(),
        left(source.left),
        right(source.right),
        outputValues(left.GetOutputParamsValues(), right.GetOutputParamsValues()),
        outputCurves(left.GetOutputCurves(), right.GetOutputCurves()),
        curveDirtyFlags(left.GetOutputCurvesDirtyFlags(), right.GetOutputCurvesDirtyFlags()),
        inputCount(source.inputCount),
        outputCount(source.outputCount),
        processInfo(source.processInfo),
        outputSync(&left, &right) {
    outputParamsInfo.Build(left.GetOutputParamsInfo());
    outputCurvesInfo.Build(left.GetOutputCurvesInfo());
  }

  TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;
  ~TStereoFromMonoFilter() override = default;

  IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
  const DataModel::Objects::IConstProductInfo& GetProductInfo() const override {
    return left.GetProductInfo();
  }
  const TParamsInfo& GetSettingsInfo() const override { return left.GetSettingsInfo(); }
  TParamsInfo& GetSettingsInfo() override { return left.GetSettingsInfo(); }

  void Initialize(double sampleRate, const TValues* settings, bool resetParams) override {
    left.Initialize(sampleRate, settings, resetParams);
    right.Initialize(sampleRate, settings, resetParams);
  }

  void Suspend() override {
    left.Suspend();
    right.Suspend();
  }

  const TParamsInfo& GetParamsInfo() const override { return left.GetParamsInfo(); }
  TParamsInfo& GetParamsInfo() override { return left.GetParamsInfo(); }

  void SetParams(const TValues& values) override {
    left.SetParams(values);
    right.SetParams(values);
  }

  const ILegacyPresets& GetLegacyPresets() const override { return left.GetLegacyPresets(); }
  const IProcessInfo& GetProcessInfo() const override { return processInfo; }

  // Callers pass two streams each way; a channel whose stream is missing
  // gets an empty vector rather than a read past the caller's array. The
  // one-stream views live on the stack.
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const IParamsVariations* variations) override {
    if constexpr (THasStereoPass<T>::value) {
      if (inputCount == 2 && outputCount == 2 &&
          T::ProcessStereo(left, right, inputs, outputs, sampleCount, variations))
        return;
    }
    for (int channel = 0; channel < 2; ++channel) {
      const CAudioStreamToStreams in(inputCount != 0 && channel < inputs.GetCount() ? inputs.GetAt(channel)
                                                                                    : nullptr);
      CAudioStreamToStreams out(StreamOf(outputs, channel));
      Channel(channel).Process(in, out, sampleCount, variations);
    }
  }

  bool ProcessPCM16([[maybe_unused]] const uint8_t* in, [[maybe_unused]] uint8_t* out,
                    [[maybe_unused]] int channels, [[maybe_unused]] int frames,
                    [[maybe_unused]] const IParamsVariations* variations) override {
    if constexpr (THasStereoPCM16Pass<T>::value) {
      return channels == 2 && inputCount == 2 && outputCount == 2 &&
             T::ProcessStereoPCM16(left, right, in, out, frames, variations);
    } else {
      return false;
    }
  }

  // Both channels always run; true while either still produces output.
  bool ProcessTail(TStreams& outputs, int sampleCount, const IParamsVariations* variations) override {
    bool running = false;
    for (int channel = 0; channel < 2; ++channel) {
      CAudioStreamToStreams out(StreamOf(outputs, channel));
      if (Channel(channel).ProcessTail(out, sampleCount, variations)) running = true;
    }
    return running;
  }

  void SkipSamples(int sampleCount) override {
    left.SkipSamples(sampleCount);
    right.SkipSamples(sampleCount);
  }

  int GetTailLength() const override { return Larger(left.GetTailLength(), right.GetTailLength()); }
  int GetLatency() const override { return Larger(left.GetLatency(), right.GetLatency()); }

  void Reset() override {
    left.Reset();
    right.Reset();
  }

  IOutputDataSync* GetOutputDataSync() override {
    return left.GetOutputDataSync() || right.GetOutputDataSync() ? &outputSync : nullptr;
  }

  // A channel may hand out new vectors after updating, so the muxes follow.
  void UpdateOutputs() override {
    left.UpdateOutputs();
    right.UpdateOutputs();
    outputValues.SetVectors(left.GetOutputParamsValues(), right.GetOutputParamsValues());
    outputCurves.SetVectors(left.GetOutputCurves(), right.GetOutputCurves());
  }

  const TParamsInfo& GetOutputParamsInfo() const override { return outputParamsInfo; }
  TParamsInfo& GetOutputParamsInfo() override { return outputParamsInfo; }
  const TValues& GetOutputParamsValues() const override { return outputValues; }
  const TCurvesInfo& GetOutputCurvesInfo() const override { return outputCurvesInfo; }
  TCurvesInfo& GetOutputCurvesInfo() override { return outputCurvesInfo; }
  const TCurves& GetOutputCurves() const override { return outputCurves; }
  Containers::TIVector<Core::IDirty>& GetOutputCurvesDirtyFlags() override { return curveDirtyFlags; }

  T& GetLeft() { return left; }
  T& GetRight() { return right; }

 private:
  static int Larger(int a, int b) { return a > b ? a : b; }
  T& Channel(int channel) { return channel == 0 ? left : right; }
  IAudioStream* StreamOf(TStreams& outputs, int channel) const {
    return outputCount != 0 && channel < outputs.GetCount() ? outputs.GetAt(channel) : nullptr;
  }

  // Every port takes the mono filter's first description ("In", "Out").
  void NameAudioPorts() {
    const auto& monoInputs = left.GetProcessInfo().GetInputsInfo();
    const auto& monoOutputs = left.GetProcessInfo().GetOutputsInfo();
    auto& inputs = processInfo.GetInputs().GetVector();
    auto& outputs = processInfo.GetOutputs().GetVector();
    for (int i = 0; i < processInfo.GetInputs().GetCount(); ++i) inputs[i] = CInputInfo(*monoInputs.GetAt(0));
    for (int i = 0; i < processInfo.GetOutputs().GetCount(); ++i)
      outputs[i] = COutputInfo(*monoOutputs.GetAt(0));
  }

  T left;
  T right;
  TParamInfos outputParamsInfo;
  TCurveInfos outputCurvesInfo;
  CConstParamsValuesMux outputValues;
  Math::CConstFunctionValuesMux outputCurves;
  TDirtyFlags curveDirtyFlags;
  int inputCount;
  int outputCount;
  CProcessInfo processInfo;
  COutputDataSyncMux outputSync;
};

}  // namespace Vexa::Audio::DSP
