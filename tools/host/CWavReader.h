#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Sdk/DirectShow/Platform.h"

namespace VexaHost {

// A RIFF WAVE file read in blocks, so that an hour of audio needs no more
// memory than a minute: Open reads the chunk headers and the "fmt " chunk,
// Read then returns the "data" chunk's bytes in order, Rewind starts them
// anew. A data chunk longer than the file is cut to what is there; of two
// data chunks the last counts, as CWavFile does. One thread at a time.
class CWavReader {
 public:
  CWavReader() = default;
  ~CWavReader();
  CWavReader(const CWavReader&) = delete;
  CWavReader& operator=(const CWavReader&) = delete;

  // False with a message in error when the file cannot be read or is no WAVE file.
  bool Open(const std::wstring& path, std::string& error);

  const WAVEFORMATEX& Format() const { return *reinterpret_cast<const WAVEFORMATEX*>(m_format.data()); }
  const BYTE* FormatBytes() const { return m_format.data(); }
  size_t FormatLength() const { return m_formatLength; }
  uint64_t DataBytes() const { return m_dataBytes; }

  // Back to the first byte of the data chunk; false when the file cannot seek.
  bool Rewind();
  // Up to bytes of the data chunk into target; the count read, 0 at its end
  // or when reading fails.
  size_t Read(BYTE* target, size_t bytes);

 private:
  void Close();

  FILE* m_file = nullptr;
  std::vector<BYTE> m_format = std::vector<BYTE>(sizeof(WAVEFORMATEX), 0);
  size_t m_formatLength = sizeof(WAVEFORMATEX);
  int64_t m_dataOffset = 0;
  uint64_t m_dataBytes = 0;
  uint64_t m_done = 0;
};

}  // namespace VexaHost
