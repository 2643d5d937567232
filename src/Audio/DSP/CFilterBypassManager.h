#pragma once

#include "Audio/DSP/CDynamicAudioStream.h"
#include "Audio/DSP/IFilter.h"
#include "Audio/DSP/IPCM16Pass.h"
#include "Core/THolder.h"
#include "CoreUtilities/TDynamicCollection.h"

namespace Vexa::Audio::DSP {

// Mixes dry and processed streams, sample k as dry + (processed - dry) * x,
// with x starting at mix for every stream and moving by step (clamped to
// [0, 1]) after each sample. mix takes the final x; true while it lies strictly
// between 0 and 1. Only as many streams as all three vectors have are mixed.
bool CrossFadeAudioStreams(const Containers::TIConstVector<IAudioStream>& dry,
                           const Containers::TIConstVector<IAudioStream>& processed,
                           Containers::TIVector<IAudioStream>& outputs, int sampleCount, float& mix,
                           float step);

// Runs a filter while active, passes the dry input while bypassed, and fades
// linearly between the two over 10 ms whenever the state changes; a change
// during a fade turns it round from where it is. While bypassed the filter's
// tail processing still runs into scratch buffers, so its tail and parameters
// keep moving.
//
// The owner calls SetSampleRate then UpdateFadeStep at every sample-rate
// change, and SetBypass before each block. Not thread-safe.
class CFilterBypassManagerBase {
 public:
  CFilterBypassManagerBase() = default;
  CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
  CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;
  virtual ~CFilterBypassManagerBase() = default;

  // Ends any fade: mix jumps to the current state's end.
  void SetSampleRate(double rate);
  // 1 / (sampleRate * 10 ms), 0 at a sample rate of 0 (switching then fades not at all).
  void UpdateFadeStep();
  void SetBypass(bool bypass);

  bool IsFading() const { return fading; }
  bool IsActive() const { return active; }
  // The processed signal's share of the output, 0 (dry) to 1.
  float GetMix() const { return mix; }
  float GetStep() const { return step; }

 protected:
  explicit CFilterBypassManagerBase(Containers::TIVector<IAudioStream>* scratch) : workBuffers(scratch) {}

  Containers::TIVector<IAudioStream>* workBuffers = nullptr;
  double sampleRate = 0.0;
  bool fading = false;
  float mix = 0.f;
  float step = 0.f;
  bool active = true;
};

using TBypassWorkBuffers = CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream>;

// The bypass manager with the scratch buffers it owns. They grow on demand
// and never shrink; PrepareWorkBuffers sizes them ahead so that the first fade
// after streaming started does not allocate on the audio thread.
class CFilterBypassManager : public Core::THolder<TBypassWorkBuffers>, public CFilterBypassManagerBase {
 public:
  CFilterBypassManager() : CFilterBypassManagerBase(&GetHeld()) {}

  void Process(IFilter& filter, const Containers::TIConstVector<IAudioStream>& inputs,
               Containers::TIVector<IAudioStream>& outputs, int sampleCount,
               const IParamsVariations* variations);
  // Process on interleaved 16-bit PCM for a filter with as many audio inputs
  // and outputs as channels, in and out the same buffer or apart: while
  // active the filter's own pass (null: none), while bypassed the input
  // copied (a 16-bit value comes back from float bit for bit) beside the
  // tail Process runs then. False, and nothing done, while fading or when
  // the filter cannot: the caller then takes the float road.
  bool ProcessPCM16(IFilter& filter, IPCM16Pass* pass, const uint8_t* in, uint8_t* out, int channels,
                    int frames, const IParamsVariations* variations);
  // For silent input; true while the filter's tail still produces output.
  bool ProcessTail(IFilter& filter, Containers::TIVector<IAudioStream>& outputs, int sampleCount,
                   const IParamsVariations* variations);

  // One scratch stream per audio output of the filter, of at least maxFrames.
  void PrepareWorkBuffers(const IFilter& filter, int maxFrames);

 private:
  void PrepareScratch(const IFilter& filter, int sampleCount);
};

}  // namespace Vexa::Audio::DSP
