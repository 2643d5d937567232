#pragma once

#include "Audio/DSP/IAudioStream.h"

namespace Vexa::Audio::DSP {

// Copy and clear loops on streams, each sample at its stream's own stride.
// None checks a count against a stream's length: callers pass the block length
// the streams were set up for. A stream without a writable pointer is skipped.

// Writes 0.0 into the stream's GetLength() samples.
void ClearAudioStream(IAudioStream& stream);
void ClearAudioStreams(Containers::TIVector<IAudioStream>& streams);

// Copies n samples; a source without data reads as silence, and a source that
// is the target itself (same pointer and stride) is left alone.
void CopyAudioStream(const IAudioStream& source, IAudioStream& target, int n);
// Stream by stream, for the indices both vectors have.
void CopyAudioStreams(const Containers::TIConstVector<IAudioStream>& sources,
                      Containers::TIVector<IAudioStream>& targets, int n);

}  // namespace Vexa::Audio::DSP
