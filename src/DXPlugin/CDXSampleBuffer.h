#pragma once

#include "Sdk/DirectShow/ISilentMediaSample.h"
#include "Sdk/DirectShow/Platform.h"

namespace VexaExt {
namespace DXPlugin {

// The view of one media sample while a buffer is processed: length frames
// from offset bytes on. It does not own the sample; whoever fills sample
// decides whether a reference comes with it.
//
// A silent view stands for zeros that were never written. Reaching its data
// writes them (for any sample) and takes the host's silence mark off a sample
// that carries one, since the data are then about to be read or filled; a
// sample that is delivered untouched keeps its mark.
struct CDXSampleBuffer {
  // The sample's data plus offset, or null.
  BYTE* GetData();
  // Stores the flag and passes it on to a sample that carries the host's mark.
  void SetSilent(bool isSilent);
  // Zeroes the whole data area of a sample without the host's mark.
  void ZeroUnmarkedSample() const;

  int length = 0;
  int offset = 0;
  IMediaSample* sample = nullptr;
  bool silent = false;
};

// The host's silence interface of a sample, with one reference, or null.
DirectShow::ISilentMediaSample* QuerySilentSample(IMediaSample* sample);

}  // namespace DXPlugin
}  // namespace VexaExt
