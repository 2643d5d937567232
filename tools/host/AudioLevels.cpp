#include "AudioLevels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VexaHost {

bool PeakLevel(const CWavFile& file, double& peak) {
  const WAVEFORMATEX& format = file.Format();
  const WORD kind = SampleKind(format, file.FormatLength());
  const std::vector<BYTE>& data = file.Data();
  peak = 0;
  if (kind == WAVE_FORMAT_PCM && format.wBitsPerSample == 16) {
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      const int sample = static_cast<int16_t>(data[i] | (data[i + 1] << 8));
      peak = std::fmax(peak, std::fabs(sample / 32768.0));
    }
    return true;
  }
  if (kind == WAVE_FORMAT_PCM && format.wBitsPerSample == 8) {
    for (BYTE byte : data) peak = std::fmax(peak, std::fabs((byte - 128) / 128.0));
    return true;
  }
  if (kind == WAVE_FORMAT_IEEE_FLOAT && format.wBitsPerSample == 32) {
    for (size_t i = 0; i + 3 < data.size(); i += 4) {
      float sample;
      std::memcpy(&sample, &data[i], sizeof(sample));
      peak = std::fmax(peak, std::fabs(static_cast<double>(sample)));
    }
    return true;
  }
  return false;
}

std::string DecibelText(double linear) {
  if (!(linear > 0)) return "-inf dBFS";
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f dBFS", 20.0 * std::log10(linear));
  return text;
}

}  // namespace VexaHost
