/*
 * Switches a filter in and out gradually by moving a mix between 0 (dry input) and 1 (filter
 * output). SetBypass sets the direction, the processing calls advance the mix block by block, and
 * once it reaches an end they take the plain active or bypassed path. While bypassed, the filter
 * still runs its tail handling into scratch buffers whose content is dropped.
 */
#include "Audio/DSP/CFilterBypassManager.h"

#include <cstring>

#include "Audio/DSP/AudioStreamRoutines.h"
#include "Audio/DSP/CEmptyStream.h"

namespace Vexa::Audio::DSP {

namespace {

// 10 ms as the single-precision 0.01 widened to double: the fade lasts
// exactly sampleRate * 0.01 steps at the usual rates.
const double kFadeSeconds = 0.010000000474974513;

int OutputCountOf(const IFilter& filter) { return filter.GetProcessInfo().GetOutputsInfo().GetCount(); }

}  // namespace

// Each channel restarts from the incoming mix, so all of them get the same ramp; the end value is
// stored once, after the last channel. The result tells whether the mix is still between its ends.
bool CrossFadeAudioStreams(const Containers::TIConstVector<IAudioStream>& dry,
                           const Containers::TIConstVector<IAudioStream>& processed,
                           Containers::TIVector<IAudioStream>& outputs, int sampleCount, float& mix,
                           float step) {
  int count = dry.GetCount();
  if (processed.GetCount() < count) count = processed.GetCount();
  if (outputs.GetCount() < count) count = outputs.GetCount();
  float x = mix;
  for (int c = 0; c < count; ++c) {
    const IAudioStream& dryStream = *dry.GetAt(c);
    const IAudioStream& processedStream = *processed.GetAt(c);
    IAudioStream& outputStream = *outputs.GetAt(c);
    const float* d = dryStream.GetData();
    const float* p = processedStream.GetData();
    float* out = outputStream.GetData();
    const int dStride = dryStream.GetStride();
    const int pStride = processedStream.GetStride();
    const int outStride = outputStream.GetStride();
    x = mix;
    if (!d || !p || !out) {
      // A stream that cannot be read or written still moves the fade on.
      for (int k = 0; k < sampleCount; ++k) {
        x += step;
        x = x < 0.f ? 0.f : (x > 1.f ? 1.f : x);
      }
      continue;
    }
    for (int k = 0; k < sampleCount; ++k) {
      // Both inputs are read before the write, so the output may be the dry stream itself. With
      // dry 1.0, processed 0.6 and x 0.25 the result is 0.9.
      const float drySample = d[k * dStride];
      out[k * outStride] = drySample + (p[k * pStride] - drySample) * x;
      x += step;
      x = x < 0.f ? 0.f : (x > 1.f ? 1.f : x);
    }
  }
  if (count > 0) mix = x;
  return mix != 0.f && mix != 1.f;
}

// Ends a running fade at once by putting the mix at the end that matches the active flag. The step
// is not touched here; UpdateFadeStep derives it from the rate.
void CFilterBypassManagerBase::SetSampleRate(double rate) {
  sampleRate = rate;
  fading = false;
  mix = active ? 1.f : 0.f;
}

// At 48000 Hz a full fade takes 480 samples, a step of about 0.00208. Its sign follows the active
// flag: up towards 1 when active, down towards 0 when bypassed.
void CFilterBypassManagerBase::UpdateFadeStep() {
  // Written as a test that is false for NaN too.
  step = sampleRate > 0.0 ? static_cast<float>(1.0 / (sampleRate * kFadeSeconds)) : 0.f;
  if (!active) step = -step;
}

void CFilterBypassManagerBase::SetBypass(bool bypass) {
  if (active == !bypass) return;
  // The mix stays where it is, so a switch in mid-fade turns back from the current level. A step
  // of 0 could never reach an end, so no fade is started with it.
  step = -step;
  active = !bypass;
  fading = step != 0.f;
}

void CFilterBypassManager::PrepareScratch(const IFilter& filter, int sampleCount) {
  TBypassWorkBuffers& scratch = GetHeld();
  const int count = OutputCountOf(filter);
  if (scratch.GetCount() != count) scratch.GetVector().SetSize(count, false);
  for (int i = 0; i < count; ++i) scratch.GetVector()[i].SetLength(sampleCount);
}

void CFilterBypassManager::PrepareWorkBuffers(const IFilter& filter, int maxFrames) {
  PrepareScratch(filter, maxFrames);
}

void CFilterBypassManager::Process(IFilter& filter, const Containers::TIConstVector<IAudioStream>& inputs,
                                   Containers::TIVector<IAudioStream>& outputs, int sampleCount,
                                   const IParamsVariations* variations) {
  if (fading) {
    // The filter writes to scratch because outputs may share memory with inputs, and the fade
    // still needs the dry samples afterwards.
    PrepareScratch(filter, sampleCount);
    filter.Reset();
    filter.Process(inputs, *workBuffers, sampleCount, variations);
    fading = CrossFadeAudioStreams(inputs, *workBuffers, outputs, sampleCount, mix, step);
  } else if (active) {
    filter.Reset();
    filter.Process(inputs, outputs, sampleCount, variations);
  } else {
    PrepareScratch(filter, sampleCount);
    // Runs before the copy and only for its effect on the filter, which goes on with its tail and
    // parameters; the samples are not used.
    filter.ProcessTail(*workBuffers, sampleCount, variations);
    CopyAudioStreams(inputs, outputs, sampleCount);
  }
}

bool CFilterBypassManager::ProcessPCM16(IFilter& filter, IPCM16Pass* pass, const uint8_t* in, uint8_t* out,
                                        int channels, int frames, const IParamsVariations* variations) {
  // These refusals come before the filter or the output is touched. A fade is refused because no
  // mixing is done on 16-bit data here.
  if (fading || !in || !out || frames < 0 || channels <= 0) return false;
  const IProcessInfo& info = filter.GetProcessInfo();
  if (info.GetInputsInfo().GetCount() != channels || OutputCountOf(filter) != channels) return false;
  if (active) {
    if (!pass) return false;
    // Process resets first too, so a pass that declines leaves the same state.
    filter.Reset();
    return pass->ProcessPCM16(in, out, channels, frames, variations);
  }
  PrepareScratch(filter, frames);
  filter.ProcessTail(*workBuffers, frames, variations);
  // Two bytes per sample: 2 channels of 256 frames are 1024 bytes. Equal pointers are skipped,
  // since memcpy does not allow overlapping ranges.
  if (in != out) std::memcpy(out, in, 2 * static_cast<size_t>(channels) * static_cast<size_t>(frames));
  return true;
}

bool CFilterBypassManager::ProcessTail(IFilter& filter, Containers::TIVector<IAudioStream>& outputs,
                                       int sampleCount, const IParamsVariations* variations) {
  const CEmptyStreams silence(OutputCountOf(filter), sampleCount);
  if (fading) {
    PrepareScratch(filter, sampleCount);
    const bool tail = filter.ProcessTail(*workBuffers, sampleCount, variations);
    fading = CrossFadeAudioStreams(silence, *workBuffers, outputs, sampleCount, mix, step);
    return tail;
  }
  if (active) return filter.ProcessTail(outputs, sampleCount, variations);
  CopyAudioStreams(silence, outputs, sampleCount);
  // The output is already silent; the filter's tail still advances, and its result is passed on
  // although nothing of it is heard.
  PrepareScratch(filter, sampleCount);
  return filter.ProcessTail(*workBuffers, sampleCount, variations);
}

}  // namespace Vexa::Audio::DSP
