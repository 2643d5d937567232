/*
 * Finds the peak of a WAV file relative to full scale and turns such a level into decibel text.
 * Both PeakLevel overloads classify the format with FormOf and hand raw bytes to PeakOfBlock, one
 * with the whole file in memory, the other block by block, carrying the peak from block to block.
 */
#include "AudioLevels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "CWavReader.h"

namespace VexaHost {

namespace {

enum class ESampleForm { kPcm16, kPcm8, kFloat32, kOther };

ESampleForm FormOf(const WAVEFORMATEX& format, size_t formatLength) {
  const WORD kind = SampleKind(format, formatLength);
  // Other PCM widths, such as 24-bit, match none of these tests and make PeakLevel return false.
  if (kind == WAVE_FORMAT_PCM && format.wBitsPerSample == 16) return ESampleForm::kPcm16;
  if (kind == WAVE_FORMAT_PCM && format.wBitsPerSample == 8) return ESampleForm::kPcm8;
  if (kind == WAVE_FORMAT_IEEE_FLOAT && format.wBitsPerSample == 32) return ESampleForm::kFloat32;
  return ESampleForm::kOther;
}

// Raises peak to the largest sample of whole samples in data.
void PeakOfBlock(ESampleForm form, const BYTE* data, size_t size, double& peak) {
  switch (form) {
    case ESampleForm::kPcm16:
      // An odd last byte is skipped. Samples are little-endian and the cast restores the sign:
      // bytes 00 80 give -32768, a peak of 1.0.
      for (size_t i = 0; i + 1 < size; i += 2) {
        const int sample = static_cast<int16_t>(data[i] | (data[i + 1] << 8));
        peak = std::fmax(peak, std::fabs(sample / 32768.0));
      }
      break;
    case ESampleForm::kPcm8:
      // 8-bit samples are unsigned around 128: 0 gives 1.0, 255 gives about 0.992.
      for (size_t i = 0; i < size; ++i) peak = std::fmax(peak, std::fabs((data[i] - 128) / 128.0));
      break;
    case ESampleForm::kFloat32:
      for (size_t i = 0; i + 3 < size; i += 4) {
        float sample;
        // Copied, since the bytes need not be aligned for a float.
        std::memcpy(&sample, data + i, sizeof(sample));
        peak = std::fmax(peak, std::fabs(static_cast<double>(sample)));
      }
      break;
    case ESampleForm::kOther:
      break;
  }
}

}  // namespace

bool PeakLevel(const CWavFile& file, double& peak) {
  const ESampleForm form = FormOf(file.Format(), file.FormatLength());
  peak = 0;
  if (form == ESampleForm::kOther) return false;
  PeakOfBlock(form, file.Data().data(), file.Data().size(), peak);
  return true;
}

bool PeakLevel(const std::wstring& path, double& peak) {
  CWavReader reader;
  std::string error;
  peak = 0;
  if (!reader.Open(path, error)) return false;
  const ESampleForm form = FormOf(reader.Format(), reader.FormatLength());
  if (form == ESampleForm::kOther) return false;
  // A multiple of every sample size, so no sample straddles two blocks.
  std::vector<BYTE> block(1 << 16);
  size_t got;
  while ((got = reader.Read(block.data(), block.size())) > 0) PeakOfBlock(form, block.data(), got, peak);
  return true;
}

std::string DecibelText(double linear) {
  // Written as a negation so that NaN ends here too, along with zero, whose logarithm is no finite
  // number. 0.5 gives "-6.02 dBFS".
  if (!(linear > 0)) return "-inf dBFS";
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f dBFS", 20.0 * std::log10(linear));
  return text;
}

}  // namespace VexaHost
