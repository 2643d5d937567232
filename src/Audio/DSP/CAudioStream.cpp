#include "Audio/DSP/CAudioStream.h"

namespace Vexa {
namespace Audio {
namespace DSP {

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

}  // namespace DSP
}  // namespace Audio
}  // namespace Vexa
