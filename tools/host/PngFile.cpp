/*
 * Encodes pixels as a PNG in memory and writes it in one go, and decodes that same narrow form
 * again. The writer turns pixels into rows with a leading filter byte, wraps the rows in stored
 * deflate blocks inside a zlib stream, and puts that into one IDAT chunk. The reader walks the
 * same layers from the outside in and checks each length before using it. The checksum and
 * big-endian helpers serve both directions, so a change to one affects both.
 */
#include "PngFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace VexaHost {

namespace {

// At this limit the rows take (16384 * 3 + 1) * 16384 = 805322752 bytes, so chunk lengths fit in
// 32 bits even with the block headers.
const int kMaxSide = 16384;
const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A stored deflate block has a 16-bit length, so this is the most it can carry.
const size_t kStoredBlock = 65535;

// The table is filled once, on the first call, by the initialiser of a local static. The
// inversions on entry and exit cancel out between calls, so passing an earlier result as crc
// continues that checksum over more data.
uint32_t Crc32(const unsigned char* data, size_t length, uint32_t crc = 0) {
  static uint32_t table[256];
  static const bool made = [] {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return true;
  }();
  (void)made;
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Both sums are reduced at each byte and so cannot overflow. Empty data gives 1; a single zero
// byte gives a = 1 and b = 1, thus 0x00010001.
uint32_t Adler32(const std::vector<unsigned char>& data) {
  uint32_t a = 1, b = 0;
  for (unsigned char byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBig32(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The caller must make sure that four bytes exist at that position. The bytes 00 00 00 0D give 13.
uint32_t GetBig32(const std::vector<unsigned char>& in, size_t at) {
  return static_cast<uint32_t>(in[at]) << 24 | static_cast<uint32_t>(in[at + 1]) << 16 |
         static_cast<uint32_t>(in[at + 2]) << 8 | static_cast<uint32_t>(in[at + 3]);
}

// The length field counts the data alone, while the CRC covers type and data; start marks where
// the type begins. type must have at least four characters.
void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(&out[start], out.size() - start));
}

}  // namespace

bool WritePngFile(const std::wstring& path, const std::vector<uint32_t>& pixels, int width, int height) {
  // The size_t cast keeps the product out of int arithmetic. A longer pixel vector is accepted and
  // its tail ignored.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      pixels.size() < static_cast<size_t>(width) * height)
    return false;
  std::vector<unsigned char> raw;
  raw.reserve((static_cast<size_t>(width) * 3 + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
      // Red, green and blue are taken from the top down; the highest byte of the word is dropped.
      raw.push_back(static_cast<unsigned char>(pixel >> 16));
      raw.push_back(static_cast<unsigned char>(pixel >> 8));
      raw.push_back(static_cast<unsigned char>(pixel));
    }
  }
  std::vector<unsigned char> zlib = {0x78, 0x01};
  // Each block has a five-byte header: last-block flag, length and inverted length, both low byte
  // first. A 2 by 2 image has 2 * (2 * 3 + 1) = 14 raw bytes, so its only block starts 01 0E 00 F1
  // FF.
  for (size_t at = 0; at < raw.size(); at += kStoredBlock) {
    const size_t length = std::min(kStoredBlock, raw.size() - at);
    zlib.push_back(at + length >= raw.size() ? 1 : 0);
    zlib.push_back(static_cast<unsigned char>(length & 0xFF));
    zlib.push_back(static_cast<unsigned char>(length >> 8));
    zlib.push_back(static_cast<unsigned char>(~length & 0xFF));
    zlib.push_back(static_cast<unsigned char>((~length >> 8) & 0xFF));
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + length);
  }
  // The zlib checksum covers the raw rows, not the block headers, and is big-endian unlike the
  // block lengths.
  PutBig32(zlib, Adler32(raw));

  std::vector<unsigned char> header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace
  std::vector<unsigned char> out(kSignature, kSignature + 8);
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", zlib);
  PutChunk(out, "IEND", {});
  std::ofstream file(path.c_str(), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

bool ReadPngFile(const std::wstring& path, std::vector<uint32_t>& pixels, int& width, int& height,
                 std::string& error) {
  std::ifstream file(path.c_str(), std::ios::binary);
  const std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
  if (in.size() < 8 || !std::equal(kSignature, kSignature + 8, in.begin())) {
    error = "not a PNG file";
    return false;
  }
  std::vector<unsigned char> zlib;
  uint32_t w = 0, h = 0;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    // A chunk without data still takes 12 bytes: length, type and CRC. at never passes the end of
    // the file, so the subtraction cannot wrap.
    if (in.size() - at < 12) {
      error = "truncated chunk";
      return false;
    }
    const uint32_t length = GetBig32(in, at);
    // Tested before the CRC is read, because that position depends on this length.
    if (length > in.size() - at - 12) {
      error = "chunk longer than the file";
      return false;
    }
    if (Crc32(&in[at + 4], length + 4) != GetBig32(in, at + 8 + length)) {
      error = "bad chunk CRC";
      return false;
    }
    const std::string type(in.begin() + at + 4, in.begin() + at + 8);
    const size_t data = at + 8;
    if (type == "IHDR") {
      if (length != 13 || in[data + 8] != 8 || in[data + 9] != 2 || in[data + 12] != 0) {
        error = "not an 8-bit RGB image";
        return false;
      }
      w = GetBig32(in, data);
      h = GetBig32(in, data + 4);
    } else if (type == "IDAT") {
      // Image data may be spread over several IDAT chunks; their contents form one zlib stream.
      zlib.insert(zlib.end(), in.begin() + data, in.begin() + data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at = data + length + 4;
  }
  // Six bytes are the two-byte zlib header and the four-byte checksum, which keeps the
  // subtractions below from wrapping.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || zlib.size() < 6) {
    error = "bad header or no image data";
    return false;
  }
  std::vector<unsigned char> raw;
  size_t at = 2;
  for (bool last = false; !last;) {
    // Bits 1 and 2 of the first byte are the block type, and zero means stored. Compressed blocks
    // end the read here.
    if (zlib.size() - at < 5 || (zlib[at] & 0x06) != 0) {
      error = "only uncompressed deflate blocks are read";
      return false;
    }
    last = (zlib[at] & 1) != 0;
    const size_t length = static_cast<size_t>(zlib[at + 1] | zlib[at + 2] << 8);
    // Undoing the inversion must give the length again: F1 FF reads as 0xFFF1, and XOR with 0xFFFF
    // makes 14.
    const size_t check = static_cast<size_t>((zlib[at + 3] | zlib[at + 4] << 8) ^ 0xFFFF);
    if (check != length || zlib.size() - at - 5 < length) {
      error = "bad stored block";
      return false;
    }
    raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
    at += 5 + length;
  }
  const size_t rowBytes = static_cast<size_t>(w) * 3 + 1;
  // An exact size match is what makes the row indexing below stay inside raw.
  if (raw.size() != rowBytes * h || zlib.size() - at < 4 || GetBig32(zlib, at) != Adler32(raw)) {
    error = "image data of the wrong size or checksum";
    return false;
  }
  pixels.assign(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y) {
    const unsigned char* row = &raw[rowBytes * y];
    if (row[0] != 0) {
      error = "filtered rows are not read";
      return false;
    }
    for (uint32_t x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(row[1 + 3 * x]) << 16 |
                                               static_cast<uint32_t>(row[2 + 3 * x]) << 8 | row[3 + 3 * x];
  }
  // The size is handed out only on success, as is the pixel data.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace VexaHost
