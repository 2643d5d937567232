#pragma once

#include <cstdint>

#include "Sdk/DirectShow/ISilentMediaSample.h"
#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DXPlugin {

// The view of one media sample while a buffer is processed: length frames
// from offset bytes on. It does not own the sample; whoever fills sample
// decides whether a reference comes with it.
//
// A silent view stands for zeros that were never written. Reaching its data
// writes them (for any sample) and takes the host's silence mark off a sample
// that carries one, since the data are then about to be read or filled; a
// sample that is delivered untouched keeps its mark.
struct CDXSampleBuffer {
  // Whether the pin's samples carry the host's mark. A sample that does not is
  // not asked again: the owner carries this from one view of the pin's
  // samples to the next, so that samples of an allocator without the mark
  // cost one failing query per stream, not several per buffer.
  enum class EMark : uint8_t { kUnknown, kPresent, kAbsent };

  // The sample's data plus offset, or null.
  BYTE* GetData();
  // Stores the flag and passes it on to a sample that carries the host's mark.
  void SetSilent(bool isSilent);
  // Zeroes the whole data area of a sample without the host's mark.
  void ZeroUnmarkedSample();
  // The host's silence interface of the sample, with one reference, or null
  // (also, without asking, once the pin's samples are known to lack it).
  DirectShow::ISilentMediaSample* QueryMark();

  int length = 0;
  int offset = 0;
  IMediaSample* sample = nullptr;
  bool silent = false;
  EMark mark = EMark::kUnknown;
};

// The host's silence interface of a sample, with one reference, or null.
DirectShow::ISilentMediaSample* QuerySilentSample(IMediaSample* sample);

}  // namespace VexaExt::DXPlugin
