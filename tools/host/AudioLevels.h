#pragma once

#include <string>

#include "CWavFile.h"

namespace VexaHost {

// The largest absolute sample of a WAV file relative to full scale (32768 for
// 16-bit, 128 for 8-bit around 128, 1.0 for float); false for other formats.
bool PeakLevel(const CWavFile& file, double& peak);
// The same of the WAV file at path, read in blocks; false also when it cannot be read.
bool PeakLevel(const std::wstring& path, double& peak);
// "-6.02 dBFS" (or "-inf dBFS" for silence).
std::string DecibelText(double linear);

}  // namespace VexaHost
