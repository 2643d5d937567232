#pragma once

#include <atomic>

#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CParamsVariations.h"
#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "Audio/Plugin/IAudioPlugin.h"
#include "Audio/Plugin/IAudioProcessor.h"
#include "Core/TCommand.h"
#include "Core/TDynamicVector.h"
#include "System/CCriticalSection.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

// A plug-in core around a DSP filter, for hosts that talk to it through
// IAudioPlugin and IAudioProcessor rather than through DirectX. The
// processor owns the parameter objects and the output curve copies, runs the
// filter through the core's bypass manager with per-block parameter ramps,
// and refreshes outputs at the core's output pace.
//
//   CAudioPluginFromCore plugin(new MyFilter, nullptr, nullptr, settings);
//   IAudioProcessor& processor = plugin.GetProcessor();
//   processor.SetSampleRate(44100.0);
//   processor.GetParams().GetAt(1)->SetValue(-6.f);  // the filter's first parameter
//   processor.Process(inputs, outputs, frames);        // on the audio thread
//   processor.Stop();
class CAudioPluginFromCore : public virtual IAudioPlugin {
 public:
  // A parameter object of the processor. The audio thread reads the value
  // while host and editor threads write it, so the value is atomic and the
  // events are the locked kind. Values are kept inside the description's
  // range; NaN and unchanged values are ignored.
  class CParam : public virtual DataModel::Objects::ICaptureParam {
   public:
    CParam() = default;
    CParam(const CParam&) = delete;
    CParam& operator=(const CParam&) = delete;
    ~CParam() override = default;

    // Not owned; must outlive the object.
    void SetInfo(const DataModel::Objects::IConstParamInfo* description) { info = description; }

    float GetValue() const override { return value.load(); }
    void SetValue(float newValue) override;
    Core::IEventProvider& GetValueChangedEvent() const override { return valueChangedEvent; }
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return *info; }
    const DataModel::Objects::IConstParamInfo& GetInfo() override { return *info; }

    Core::IEventProvider& GetCaptureStartedEvent() const override { return captureStartedEvent; }
    Core::IEventProvider& GetCaptureEndedEvent() const override { return captureEndedEvent; }
    bool IsCaptured() const override { return captured.load(); }
    void StartCapture() override;
    void StopCapture() override;

   private:
    std::atomic<float> value{0.f};
    std::atomic<bool> captured{false};
    const DataModel::Objects::IConstParamInfo* info = nullptr;
    mutable System::CMTEventProvider valueChangedEvent;
    mutable System::CMTEventProvider captureStartedEvent;
    mutable System::CMTEventProvider captureEndedEvent;
  };

  // count objects of an array seen as a vector of I.
  template <class I>
  class TParamsView : public virtual Containers::TIVector<I> {
   public:
    void Set(CParam* firstParam, int paramCount) {
      first = firstParam;
      count = paramCount;
    }
    int GetCount() const override { return count; }
    const I* GetAt(int index) const override { return &first[index]; }
    I* GetAt(int index) override { return &first[index]; }

   private:
    CParam* first = nullptr;
    int count = 0;
  };

  class CAudioProcessor : public virtual IAudioProcessor {
   public:
    explicit CAudioProcessor(CAudioPluginInternals& core);
    CAudioProcessor(const CAudioProcessor&) = delete;
    CAudioProcessor& operator=(const CAudioProcessor&) = delete;
    ~CAudioProcessor() override;

    const DSP::IProcessInfo& GetProcessInfo() const override;
    void SetSampleRate(double rate) override;
    void Reset() override;
    void Process(const Containers::TIConstVector<DSP::IAudioStream>& inputs,
                 Containers::TIVector<DSP::IAudioStream>& outputs, int sampleCount) override;
    void Stop() override;
    TParams& GetParams() override { return allParams; }
    const TParams& GetParams() const override { return allParams; }

    // What the core hands the editor: "Bypass" and the filter's inputs, the
    // outputs, and one curve factory per output curve.
    IInputParams& GetInputParams() { return inputParams; }
    IOutputParams& GetOutputParams() { return outputParams; }
    CConstMTCaptureCurveFactories& GetOutputCurves() { return curves; }
    bool IsStarted() const { return started.load(); }
    // The rows the filter was given with the last block.
    const DSP::IParamsVariations& GetVariations() const { return variations; }

   private:
    // Copies every object's value, in order, into currentValues.
    void ReadCurrentValues();
    // Filter outputs, then under the core lock: changed curves copied, output
    // values stored, listeners of the changed curves notified.
    void RefreshOutputs();
    // A change of an input parameter while not streaming reaches the filter at once.
    void OnInputChanged();
    void SetVariationCount(int rows);

    CAudioPluginInternals& core;
    mutable System::CCriticalSection lock;
    std::atomic<bool> started{false};
    double sampleRate = 0.0;
    int inputCount;
    int outputCount;
    int filterParamCount;
    DSP::CParamsValues previousValues;
    bool ramping = false;
    DSP::CDynamicParamsVariations variations;
    Core::TNCDynamicVector<CParam> params;
    TParamsView<DataModel::Objects::ICaptureParam> allParams;
    TParamsView<DataModel::Objects::ICaptureParam> inputParams;
    TParamsView<DataModel::Objects::IConstCaptureParam> outputParams;
    CConstMTCaptureCurveFactories curves;
    DSP::CParamsValues currentValues;
    // The filter's part of currentValues (it skips "Bypass").
    DSP::CConstParamsValuesDeMux current;
    Core::TCommand<CAudioProcessor> inputListener;
    bool settingDefaults = false;
  };

  // The filter and the editor become the core's; the product information is
  // copied (null: the filter's). The settings are the caller's and outlive
  // the plug-in.
  CAudioPluginFromCore(DSP::IFilter* filter, IPluginGUI* gui,
                       const DataModel::Objects::IConstProductInfo* productInfo,
                       IStaticSettings& staticSettings, double outputRefreshRate = 20.0);
  // With the process-wide configuration.
  CAudioPluginFromCore(DSP::IFilter* filter, IPluginGUI* gui,
                       const DataModel::Objects::IConstProductInfo* productInfo,
                       double outputRefreshRate = 20.0);
  CAudioPluginFromCore(const CAudioPluginFromCore&) = delete;
  CAudioPluginFromCore& operator=(const CAudioPluginFromCore&) = delete;
  ~CAudioPluginFromCore() override;

  const DataModel::Objects::IConstProductInfo& GetProductInfo() const override {
    return core.GetProductInfo();
  }
  const IPluginGUIConnections& GetConnections() const override { return core.GetConnections(); }
  IPluginGUI* GetGUI() const override { return core.GetGUI(); }
  bool Serialize(Serialization::IWriteDataStream& stream) const override { return core.Serialize(stream); }
  bool DeSerialize(const Serialization::IReadDataStream& stream) override { return core.DeSerialize(stream); }

  IAudioProcessor& GetProcessor() { return processor; }
  CAudioProcessor& GetAudioProcessor() { return processor; }
  CAudioPluginInternals& GetCore() { return core; }

 private:
  void Connect();

  CAudioPluginInternals core;
  CAudioProcessor processor;
};

}  // namespace Vexa::Audio::Plugin
