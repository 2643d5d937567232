#pragma once

#include <string>

#include "CWavFile.h"

namespace VexaHost {

// The largest absolute sample of a WAV file relative to full scale (32768 for
// 16-bit, 128 for 8-bit around 128, 1.0 for float); false for other formats.
bool PeakLevel(const CWavFile& file, double& peak);
// "-6.02 dBFS" (or "-inf dBFS" for silence).
std::string DecibelText(double linear);

}  // namespace VexaHost
