#pragma once

#include "Containers/TIVector.h"

namespace Vexa::Audio::DSP {

// One channel of audio as filters see it: sample k is GetData()[k * GetStride()]
// for k below GetLength(), so an interleaved buffer is several streams at once.
// The writable pointer may be null (a stream that cannot be written).
class IAudioStream {
 public:
  virtual float* GetData() = 0;
  virtual const float* GetData() const = 0;
  virtual int GetLength() const = 0;
  virtual int GetStride() const = 0;
  virtual ~IAudioStream() = default;
};

using IConstAudioStreams = Containers::TIConstVector<IAudioStream>;
using IAudioStreams = Containers::TIVector<IAudioStream>;

}  // namespace Vexa::Audio::DSP
