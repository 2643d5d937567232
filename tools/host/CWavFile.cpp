/*
 * Turns a WAVE file into a format block plus sample bytes and back, with the whole file held in
 * memory. Read walks the chunks and hands the format to SetFormatBytes; Write puts what WavHeader
 * builds in front of the samples. Both rest on RIFF's rules: sizes are little-endian and a chunk
 * of odd length is followed by one pad byte that its own size leaves out.
 */
#include "CWavFile.h"

#include <cstdio>
#include <cstring>

#include "Sdk/DirectShow/Platform.h"

namespace VexaHost {

namespace {

void Put32(std::vector<BYTE>& out, DWORD value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void PutTag(std::vector<BYTE>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

DWORD Get32(const BYTE* bytes) {
  // The top byte is cast first because shifting it as an int could reach the sign bit.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

}  // namespace

CWavFile::CWavFile(WORD formatTag, WORD channels, DWORD sampleRate, WORD bitsPerSample) {
  WAVEFORMATEX format = {};
  format.wFormatTag = formatTag;
  format.nChannels = channels;
  format.nSamplesPerSec = sampleRate;
  format.wBitsPerSample = bitsPerSample;
  // 16-bit stereo at 48000 Hz gives a block of 2 * 16 / 8 = 4 bytes and 192000 bytes a second.
  format.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  format.nAvgBytesPerSec = sampleRate * format.nBlockAlign;
  format.cbSize = 0;
  SetFormatBytes(reinterpret_cast<const BYTE*>(&format),
                 formatTag == WAVE_FORMAT_PCM ? 16 : sizeof(WAVEFORMATEX));
}

void CWavFile::SetFormatBytes(const BYTE* format, size_t length) {
  // Room for a whole WAVEFORMATEX even when the chunk is the 16-byte PCM form.
  m_format.assign(format, format + length);
  // The zero fill makes cbSize read as 0 for a 16-byte chunk, while m_formatLength keeps 16 so
  // that Write stores the chunk at its real length.
  if (m_format.size() < sizeof(WAVEFORMATEX)) m_format.resize(sizeof(WAVEFORMATEX), 0);
  m_formatLength = length;
}

std::vector<BYTE> WavHeader(const BYTE* format, size_t formatLength, DWORD dataBytes) {
  std::vector<BYTE> header;
  const DWORD fmtBytes = static_cast<DWORD>(formatLength);
  const DWORD pad = fmtBytes & 1;
  PutTag(header, "RIFF");
  // Counts what follows this size field, pad bytes included. A 16-byte format with 1001 data bytes
  // gives 4 + 8 + 16 + 0 + 8 + 1001 + 1 = 1038, in a file of 1046 bytes.
  Put32(header, 4 + 8 + fmtBytes + pad + 8 + dataBytes + (dataBytes & 1));
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  Put32(header, fmtBytes);
  header.insert(header.end(), format, format + formatLength);
  if (pad) header.push_back(0);
  PutTag(header, "data");
  Put32(header, dataBytes);
  return header;
}

bool CWavFile::Write(const std::wstring& path, std::string& error) const {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) {
    error = "cannot create the file";
    return false;
  }
  const std::vector<BYTE> header =
      WavHeader(m_format.data(), m_formatLength, static_cast<DWORD>(m_data.size()));
  bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
  if (ok && !m_data.empty()) ok = std::fwrite(m_data.data(), 1, m_data.size(), file) == m_data.size();
  if (ok && (m_data.size() & 1)) ok = std::fputc(0, file) != EOF;
  // Buffered bytes may reach the disk no earlier than here, so a failing close counts as a failed
  // write.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) error = "cannot write the file";
  return ok;
}

bool CWavFile::Read(const std::wstring& path, std::string& error) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  std::vector<BYTE> bytes;
  BYTE buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false, haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const BYTE* chunk = bytes.data() + at;
    const DWORD size = Get32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = bytes.size() - body;
    // A chunk that claims more than the file holds is cut: with 100 bytes in all and a body at 44,
    // a claimed 1000 becomes 56.
    const size_t length = size < available ? size : available;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) {
        error = "format chunk too short";
        return false;
      }
      SetFormatBytes(bytes.data() + body, length);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      m_data.assign(bytes.data() + body, bytes.data() + body + length);
      haveData = true;
    }
    // Steps by the claimed size, so a cut chunk ends the walk. A 5-byte body at 20 puts the next
    // chunk at 26.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
  }
  return true;
}

WORD SampleKind(const WAVEFORMATEX& format, size_t formatLength) {
  if (format.wFormatTag != WAVE_FORMAT_EXTENSIBLE || formatLength < sizeof(WAVEFORMATEXTENSIBLE))
    return format.wFormatTag;
  // The cast reads beyond WAVEFORMATEX, so format must be the head of a block of formatLength
  // bytes, not a copy of the plain struct.
  const GUID& sub = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format).SubFormat;
  if (IsEqualGUID(sub, MEDIASUBTYPE_PCM)) return WAVE_FORMAT_PCM;
  if (IsEqualGUID(sub, MEDIASUBTYPE_IEEE_FLOAT)) return WAVE_FORMAT_IEEE_FLOAT;
  return format.wFormatTag;
}

}  // namespace VexaHost
