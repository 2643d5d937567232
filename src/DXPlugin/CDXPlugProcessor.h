#pragma once

#include <cstdint>
#include <vector>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CParamsVariations.h"
#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "DXPlugin/CDXParamsAdapter.h"
#include "DXPlugin/CDXi.h"
#include "DXPlugin/CMediaParams.h"
#include "DXPlugin/IDXOutputPin.h"
#include "DXPlugin/IMediaParamsOwner.h"
#include "System/CLockableBool.h"

namespace VexaExt::DXPlugin {

// The processing half of the DX filter: it owns the plug-in core, keeps the
// pins' wave formats, cuts each host buffer at the automation envelopes'
// change points, converts PCM to float and back, runs the DSP filter through
// the bypass manager (or its tail on silence), and after each buffer sends
// the output parameters and curves that are due. 16-bit pieces that need no
// float buffer (no fade, no ramp, not silent) go the filter's IPCM16Pass
// instead, with the same bytes as a result.
//
// The filter (a derived class) stores the formats its pins agree, creates
// the media parameters (CreateMediaParams), hands over its parameter objects
// and output pin, and calls ProcessReceive and ProcessEndOfStream from its
// input pin under the filter lock. Its stream counters live here; it resets
// streamPosition at every Pause.
//
// Lock order: the filter lock, the core lock, then the started flag's lock
// (ApplyParamsWhenIdle takes the last two). While no buffer is being
// processed (started false), parameter changes reach the DSP filter at once
// (ApplyParamsWhenIdle), whether the editor or the host changed them, and the
// filter's outputs and curves are refreshed; while streaming, with the next
// buffer.
//
// Once streaming, a buffer no larger than the ones before allocates nothing:
// work buffers, change points and the bypass manager's scratch only grow.
class CDXPlugProcessor : public CDXi, public IMediaParamsOwner {
 public:
  // At most this many channels per pin.
  static const int kMaxChannels = 2;

  // With the process-wide configuration; the filter and the editor become the core's.
  CDXPlugProcessor(Vexa::Audio::DSP::IFilter* filter, Vexa::Audio::Plugin::IPluginGUI* gui,
                   const Vexa::DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate);
  // With a configuration of the caller's.
  CDXPlugProcessor(Vexa::Audio::DSP::IFilter* filter, Vexa::Audio::Plugin::IPluginGUI* gui,
                   const Vexa::DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate,
                   Vexa::Audio::Plugin::IStaticSettings& staticSettings);
  ~CDXPlugProcessor() override;

  // CDXi
  HRESULT Initialize() override { return S_OK; }
  // Both refuse formats the conversions and streams cannot carry: no channel,
  // more than kMaxChannels, no sample rate, a block align other than the
  // channels' bytes, a sample size other than 8 or 16 (PCM) or 32 (float);
  // then the filter's channel count decides.
  HRESULT CheckInputFormat(const WAVEFORMATEX* format) override;
  HRESULT CheckOutputFormat(const WAVEFORMATEX* format) override;
  HRESULT CheckFormatsMatch(const WAVEFORMATEX* input, const WAVEFORMATEX* output) override;
  // The filter's channel count, with block align and bytes per second to match.
  HRESULT GetPreferredFormat(WAVEFORMATEX* format) override;
  const WAVEFORMATEX* GetInputFormat() override { return &inputFormat; }
  const WAVEFORMATEX* GetOutputFormat() override { return &outputFormat; }
  HRESULT Process(int64_t position, CDXSampleBuffer* input, CDXSampleBuffer* output) override;
  HRESULT StartProcessing() override;
  HRESULT StopProcessing() override;

  // IMediaParamsOwner
  void NotifyParamChanged(DWORD index) override;
  // Under the started lock and only while no buffer is being processed.
  void ApplyParamsWhenIdle() override;

  // The input pin's streaming entries, called under the filter lock.
  HRESULT ProcessReceive(IMediaSample* sample);
  HRESULT ProcessEndOfStream();

  // The media parameters over the core's filter, with the filter's COM
  // identity (owner); the processor keeps one reference.
  HRESULT CreateMediaParams(IUnknown* owner);
  // Disconnects and releases them (also done by the destructor).
  void ReleaseMediaParams();
  CMediaParams* GetMediaParams() const { return mediaParams; }
  // The filter's parameter objects, which value changes are told to (not owned).
  void SetParamObjects(CDXParamsAdapter* inputs, CConstDXParamsAdapter* outputs);
  // The filter's output pin (not owned).
  void SetOutputPin(IDXOutputPin* pin) { outputPin = pin; }
  // The largest buffer the pins agreed, in frames: StartProcessing sizes the
  // work buffers for it so that the first buffers allocate nothing either.
  void SetMaxBlockFrames(int frames) { maxBlockFrames = frames > 0 ? frames : 0; }

  Vexa::Audio::Plugin::CAudioPluginInternals& GetInternals() { return internals; }
  Vexa::Audio::Plugin::CConstMTCaptureCurveFactories& GetCurveFactories() { return curveFactories; }
  bool IsStarted() const;
  void ClearStarted();

  // The host's controller events due in the next frames (the filter's part).
  virtual void ProcessPendingCCEvents(int /*frames*/) {}

  void PrepareParamsVariations(int frames);
  void UpdateOutputs();
  const Vexa::Audio::DSP::CParamsVariations& GetVariations() const { return variations; }

 protected:
  HRESULT GetOutputBuffer(CDXSampleBuffer* view, const REFERENCE_TIME* startTime, bool syncPoint,
                          bool discontinuity, bool preroll);
  // S_OK delivers the sample, S_FALSE ends the stream, any other result
  // delivers nothing. With release the view's reference goes, whatever happens.
  HRESULT DeliverOutputBuffer(CDXSampleBuffer* view, HRESULT result, bool release);

  WAVEFORMATEX inputFormat = {};
  WAVEFORMATEX outputFormat = {};
  // Sample position of the next input sample, and the soft-synth's count.
  int64_t streamPosition = 0;
  int64_t synthSampleCount = 0;
  // Counts the state changes (Stop, Pause) under the filter lock: a buffer
  // whose delivery let a state change in is not counted into the stream.
  uint32_t streamEpoch = 0;

 private:
  HRESULT CheckFormat(const WAVEFORMATEX* format) const;
  int GetChannelCount() const;
  // Output parameter values to the media parameters: as automation to the
  // host (and as MIDI) after a refresh, or only stored while idle.
  void StoreOutputs(bool sendToHost);
  bool ConvertPCMToFloat(const BYTE* data, int bits, int count, float*& floats);
  bool GrowWork(float*& buffer, int& capacity, int count);
  void FreeWorkBuffers();

  CMediaParams* mediaParams = nullptr;
  mutable Vexa::System::CLockableBool started;
  Vexa::Audio::Plugin::CAudioPluginInternals internals;
  bool valuesChanged = false;
  Vexa::Audio::DSP::CParamsValues lastValues;
  Vexa::Audio::DSP::CParamsVariations variations;
  Vexa::Audio::DSP::CParamsValues rows[3];
  Vexa::Audio::DSP::CAudioStream inputStreamArray[kMaxChannels];
  Vexa::Audio::DSP::CAudioStream outputStreamArray[kMaxChannels];
  Vexa::Audio::DSP::CAudioStreams inputStreams;
  Vexa::Audio::DSP::CAudioStreams outputStreams;
  float* inputWork = nullptr;
  int inputWorkCapacity = 0;
  float* outputWork = nullptr;
  int outputWorkCapacity = 0;
  Vexa::Audio::Plugin::CConstMTCaptureCurveFactories curveFactories;
  std::vector<int64_t> changePoints;
  IDXOutputPin* outputPin = nullptr;
  CDXParamsAdapter* inputParams = nullptr;
  CConstDXParamsAdapter* outputParams = nullptr;
  int maxBlockFrames = 0;
  // Whether each pin's samples carry the host's silence mark, learnt from the
  // first sample after streaming starts (a reconnection may bring another
  // allocator, and it always stops the stream first).
  CDXSampleBuffer::EMark inputMark = CDXSampleBuffer::EMark::kUnknown;
  CDXSampleBuffer::EMark outputMark = CDXSampleBuffer::EMark::kUnknown;
};

}  // namespace VexaExt::DXPlugin
