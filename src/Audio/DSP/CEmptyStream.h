#pragma once

#include "Audio/DSP/IAudioStream.h"

namespace Vexa::Audio::DSP {

// A silent stream of a given length: it reads one 0.0 at stride 0 and cannot
// be written (its writable pointer is null).
class CEmptyStream : public virtual IAudioStream {
 public:
  explicit CEmptyStream(int frames = 0) : length(frames) {}

  float* GetData() override { return nullptr; }
  const float* GetData() const override { return &zero; }
  int GetLength() const override { return length; }
  int GetStride() const override { return 0; }

  float zero = 0.f;
  int length;
};

// count silent streams of one length, all the same embedded stream; built in
// place (tail processing, silent inputs), so it never allocates.
class CEmptyStreams : public virtual Containers::TIVector<IAudioStream> {
 public:
  CEmptyStreams(int streamCount, int frames) : count(streamCount > 0 ? streamCount : 0), stream(frames) {}

  int GetCount() const override { return count; }
  const IAudioStream* GetAt(int) const override { return &stream; }
  IAudioStream* GetAt(int) override { return &stream; }

  int count;
  CEmptyStream stream;
};

}  // namespace Vexa::Audio::DSP
