#pragma once

#include "Audio/DSP/IAudioStream.h"
#include "Core/TDynamicVector.h"

namespace Vexa::Audio::DSP {

// A stream that owns its samples (stride 1): the bypass manager's scratch
// buffers. Contents after a resize are unspecified.
class CDynamicAudioStream : public virtual IAudioStream {
 public:
  using TSamples = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>>;

  explicit CDynamicAudioStream(int frames = 0) : samples(frames) {}
  CDynamicAudioStream(const CDynamicAudioStream& source) : samples(source.samples) {}
  // Takes the source's length and samples.
  CDynamicAudioStream& operator=(const CDynamicAudioStream& source) {
    samples.Assign(source.samples, false);
    return *this;
  }

  float* GetData() override { return samples.GetData(); }
  const float* GetData() const override { return samples.GetData(); }
  int GetLength() const override { return samples.GetSize(); }
  int GetStride() const override { return 1; }

  // Never gives memory back, so blocks that get shorter and longer again do
  // not reallocate on the audio thread.
  void SetLength(int frames) { samples.SetSize(frames > 0 ? frames : 0, false); }

  TSamples samples;
};

}  // namespace Vexa::Audio::DSP
