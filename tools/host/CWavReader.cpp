/*
 * Finds the format and the audio of a WAVE file without loading the audio, then serves it piece by
 * piece. Open walks the chunk headers, keeps the format block and notes where the data starts and
 * how long it is. Read relies on the file position standing at m_dataOffset + m_done, which Rewind
 * sets up and each Read carries forward.
 */
#include "CWavReader.h"

#include <cstring>

namespace VexaHost {

namespace {

// No format block is near this long; a longer "fmt " chunk is a broken file.
const size_t kMaxFormatBytes = 65536;

DWORD Get32(const BYTE* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

}  // namespace

CWavReader::~CWavReader() { Close(); }

void CWavReader::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

bool CWavReader::Open(const std::wstring& path, std::string& error) {
  Close();
  m_dataBytes = m_done = 0;
  m_file = _wfopen(path.c_str(), L"rb");
  if (!m_file) {
    error = "cannot open the file";
    return false;
  }
  // Stays -1 when seeking fails, which the length test below then rejects. The 64-bit calls are
  // needed because long has 32 bits on Windows.
  int64_t fileSize = -1;
  if (_fseeki64(m_file, 0, SEEK_END) == 0) fileSize = _ftelli64(m_file);
  BYTE riff[12];
  if (fileSize < 12 || _fseeki64(m_file, 0, SEEK_SET) != 0 || std::fread(riff, 1, 12, m_file) != 12 ||
      std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    Close();
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false, haveData = false;
  int64_t at = 12;
  BYTE chunk[8];
  while (at + 8 <= fileSize && _fseeki64(m_file, at, SEEK_SET) == 0 && std::fread(chunk, 1, 8, m_file) == 8) {
    const DWORD size = Get32(chunk + 4);
    const int64_t body = at + 8;
    // Compared in 64 bits, and the loop condition keeps fileSize - body from going negative. A
    // body at 44 in a file of 1044 bytes yields at most 1000, whatever size claims.
    const int64_t length = size < fileSize - body ? static_cast<int64_t>(size) : fileSize - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || length > static_cast<int64_t>(kMaxFormatBytes)) {
        Close();
        error = length < 16 ? "format chunk too short" : "format chunk too long";
        return false;
      }
      // Room for a whole WAVEFORMATEX even when the chunk is the 16-byte PCM form.
      std::vector<BYTE> format(static_cast<size_t>(length) < sizeof(WAVEFORMATEX)
                                   ? sizeof(WAVEFORMATEX)
                                   : static_cast<size_t>(length),
                               0);
      if (std::fread(format.data(), 1, static_cast<size_t>(length), m_file) != static_cast<size_t>(length)) {
        Close();
        error = "cannot read the format chunk";
        return false;
      }
      // Swapped in after a complete read, so a failed one leaves the earlier format block whole.
      m_format.swap(format);
      m_formatLength = static_cast<size_t>(length);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      m_dataOffset = body;
      m_dataBytes = static_cast<uint64_t>(length);
      haveData = true;
    }
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) {
    Close();
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
  }
  // The walk leaves the file position behind some chunk header or format block, so it must be
  // moved to the audio before the first Read.
  if (!Rewind()) {
    Close();
    error = "cannot read the file";
    return false;
  }
  return true;
}

bool CWavReader::Rewind() {
  m_done = 0;
  return m_file && _fseeki64(m_file, m_dataOffset, SEEK_SET) == 0;
}

size_t CWavReader::Read(BYTE* target, size_t bytes) {
  if (!m_file || m_done >= m_dataBytes) return 0;
  // Keeps chunks behind the audio out of the result: with 100000 data bytes and 65536 done, a
  // request for 65536 is cut to 34464.
  if (bytes > m_dataBytes - m_done) bytes = static_cast<size_t>(m_dataBytes - m_done);
  const size_t got = std::fread(target, 1, bytes, m_file);
  m_done += got;
  return got;
}

}  // namespace VexaHost
