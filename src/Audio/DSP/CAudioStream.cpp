/*
 * Destructors release the viewed memory only under the ownership flag; by default the caller keeps
 * it and frees it.
 */
#include "Audio/DSP/CAudioStream.h"

namespace Vexa::Audio::DSP {

CAudioStream::~CAudioStream() {
  if (ownsData) delete[] data;
  data = nullptr;
}

CAudioStreams::~CAudioStreams() {
  if (ownsArray) delete[] streams;
  streams = nullptr;
  count = 0;
}

CAudioStreamToStreams::~CAudioStreamToStreams() {
  if (ownsStream) delete stream;
  stream = nullptr;
}

}  // namespace Vexa::Audio::DSP
