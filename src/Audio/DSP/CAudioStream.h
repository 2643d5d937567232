#pragma once

#include <cstdint>

#include "Audio/DSP/IAudioStream.h"

namespace Vexa::Audio::DSP {

// A view of one channel of a caller's interleaved float buffer. The owner sets
// the fields directly and re-points the view for every block:
//
//   stream.data = buffer; stream.channelOffset = channel;
//   stream.stride = channels; stream.bufferLength = channels * frames;
class CAudioStream : public virtual IAudioStream {
 public:
  CAudioStream() = default;
  CAudioStream(float* buffer, int offset, int length, int channelStride)
      : data(buffer), channelOffset(offset), bufferLength(length), stride(channelStride) {}
  CAudioStream(const CAudioStream&) = delete;
  CAudioStream& operator=(const CAudioStream&) = delete;
  ~CAudioStream() override;

  float* GetData() override { return data ? data + channelOffset : nullptr; }
  const float* GetData() const override { return data ? data + channelOffset : nullptr; }
  // A stride of 0 counts the buffer as one channel; a negative one would walk
  // out of the buffer, so it gives no frames.
  int GetLength() const override {
    return stride > 0 ? bufferLength / stride : (stride == 0 ? bufferLength : 0);
  }
  int GetStride() const override { return stride; }

  float* data = nullptr;
  int channelOffset = 0;
  // Floats in the buffer over all channels.
  int bufferLength = 0;
  int stride = 1;
  // Recorded by the owner with the block; not read through the interface.
  int64_t position = 0;
  // When set, the destructor releases data with delete[].
  bool ownsData = false;
};

// A caller's array of CAudioStream seen as a stream vector. Indices are not
// checked: callers stay below the count.
class CAudioStreams : public virtual Containers::TIVector<IAudioStream> {
 public:
  CAudioStreams(CAudioStream* array, int count) : streams(array), count(array && count > 0 ? count : 0) {}
  CAudioStreams(const CAudioStreams&) = delete;
  CAudioStreams& operator=(const CAudioStreams&) = delete;
  ~CAudioStreams() override;

  int GetCount() const override { return count; }
  const IAudioStream* GetAt(int index) const override { return &streams[index]; }
  IAudioStream* GetAt(int index) override { return &streams[index]; }

  CAudioStream* streams;
  // When set, the destructor releases the array with delete[].
  bool ownsArray = false;
  int count;
};

// One stream seen as a vector of one (of none for a null stream); every index
// reads that stream. Built on the stack per call, it never allocates.
class CAudioStreamToStreams : public virtual Containers::TIVector<IAudioStream> {
 public:
  explicit CAudioStreamToStreams(IAudioStream* source) : stream(source) {}
  // For an input stream: the vector is then only read through its const side.
  explicit CAudioStreamToStreams(const IAudioStream* source) : stream(const_cast<IAudioStream*>(source)) {}
  CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
  CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
  ~CAudioStreamToStreams() override;

  int GetCount() const override { return stream ? 1 : 0; }
  const IAudioStream* GetAt(int) const override { return stream; }
  IAudioStream* GetAt(int) override { return stream; }

  IAudioStream* stream;
  // When set, the destructor deletes the stream.
  bool ownsStream = false;
};

}  // namespace Vexa::Audio::DSP
