/*
 * Moves and zeroes audio one stream at a time through raw pointers and strides, with the vector
 * versions looping over the single-stream ones. Nothing is allocated or kept between calls.
 */
#include "Audio/DSP/AudioStreamRoutines.h"

namespace Vexa::Audio::DSP {

void ClearAudioStream(IAudioStream& stream) {
  float* data = stream.GetData();
  if (!data) return;
  const int length = stream.GetLength();
  const int stride = stream.GetStride();
  // For stride 2 and length 3 this touches data[0], data[2] and data[4], leaving the interleaved
  // neighbours alone.
  for (int k = 0; k < length; ++k) data[k * stride] = 0.f;
}

void ClearAudioStreams(Containers::TIVector<IAudioStream>& streams) {
  const int count = streams.GetCount();
  for (int i = 0; i < count; ++i) ClearAudioStream(*streams.GetAt(i));
}

void CopyAudioStream(const IAudioStream& source, IAudioStream& target, int n) {
  float* out = target.GetData();
  if (!out) return;
  const int outStride = target.GetStride();
  static const float kSilence = 0.f;
  const float* in = source.GetData();
  int inStride = source.GetStride();
  if (in == out && inStride == outStride) return;
  // Stride 0 makes in[k * 0] read the one static zero for every k, so missing data needs no loop
  // of its own.
  if (!in) {
    in = &kSilence;
    inStride = 0;
  }
  if (inStride == 1 && outStride == 1) {
    for (int k = 0; k < n; ++k) out[k] = in[k];
    return;
  }
  for (int k = 0; k < n; ++k) out[k * outStride] = in[k * inStride];
}

void CopyAudioStreams(const Containers::TIConstVector<IAudioStream>& sources,
                      Containers::TIVector<IAudioStream>& targets, int n) {
  const int sourceCount = sources.GetCount();
  const int targetCount = targets.GetCount();
  const int count = sourceCount < targetCount ? sourceCount : targetCount;
  for (int i = 0; i < count; ++i) CopyAudioStream(*sources.GetAt(i), *targets.GetAt(i), n);
}

}  // namespace Vexa::Audio::DSP
