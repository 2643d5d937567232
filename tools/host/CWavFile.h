#pragma once

#include "Sdk/DirectShow/Platform.h"

#include <string>
#include <vector>

namespace VexaHost {

// A RIFF WAVE file in memory: the "fmt " chunk as it is (a WAVEFORMATEX, maybe
// extensible) and the bytes of the "data" chunk. Other chunks are skipped.
class CWavFile {
 public:
  CWavFile() = default;
  // A format block of the classic 16 bytes (PCM) or 18 bytes (other tags).
  CWavFile(WORD formatTag, WORD channels, DWORD sampleRate, WORD bitsPerSample);

  // False with a message in error when the file cannot be read or is no WAVE file.
  bool Read(const std::wstring& path, std::string& error);
  bool Write(const std::wstring& path, std::string& error) const;

  const WAVEFORMATEX& Format() const { return *reinterpret_cast<const WAVEFORMATEX*>(m_format.data()); }
  // The format chunk as read or set (at least a WAVEFORMATEX is readable).
  const BYTE* FormatBytes() const { return m_format.data(); }
  size_t FormatLength() const { return m_formatLength; }
  void SetFormatBytes(const BYTE* format, size_t length);
  std::vector<BYTE>& Data() { return m_data; }
  const std::vector<BYTE>& Data() const { return m_data; }

 private:
  std::vector<BYTE> m_format = std::vector<BYTE>(sizeof(WAVEFORMATEX), 0);
  size_t m_formatLength = sizeof(WAVEFORMATEX);
  std::vector<BYTE> m_data;
};

// WAVE_FORMAT_PCM or WAVE_FORMAT_IEEE_FLOAT for a plain or extensible format
// of those kinds, the tag itself otherwise.
WORD SampleKind(const WAVEFORMATEX& format, size_t formatLength);

// Bytes of a RIFF header ("RIFF", size, "WAVE", "fmt " chunk, "data" chunk
// header) for a data chunk of dataBytes.
std::vector<BYTE> WavHeader(const BYTE* format, size_t formatLength, DWORD dataBytes);

}  // namespace VexaHost
