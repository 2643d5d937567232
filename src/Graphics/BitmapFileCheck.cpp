/*
 * Decides from the leading bytes of a BMP file whether its headers are consistent with each other
 * and with the file's length. The checks run from the signature through the info header's layout
 * to the pixel data, and the first failure answers false. Fields are assembled byte by byte, so
 * neither alignment nor host byte order matters.
 */
#include "Graphics/BitmapFileCheck.h"

namespace Vexa::Graphics {

namespace {
uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool IsPlausibleBitmapFile(const uint8_t* header, size_t headerSize, uint64_t fileSize) {
  // 26 bytes cover the last field read for a 12-byte info header, the bit count at offsets 24 and
  // 25.
  if (!header || headerSize < 26 || fileSize < 26 || fileSize > 0x7FFFFFFF) return false;
  if (header[0] != 'B' || header[1] != 'M') return false;
  const uint64_t offBits = U32(header + 10);
  const uint32_t infoSize = U32(header + 14);
  int64_t width, height;
  uint32_t planes, bitCount, compression = 0, sizeImage = 0, colorsUsed = 0;
  if (infoSize == 12) {
    width = U16(header + 18);
    height = U16(header + 20);
    planes = U16(header + 22);
    bitCount = U16(header + 24);
  } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
    if (headerSize < 54) return false;
    width = static_cast<int32_t>(U32(header + 18));
    height = static_cast<int32_t>(U32(header + 22));
    planes = U16(header + 26);
    bitCount = U16(header + 28);
    compression = U32(header + 30);
    sizeImage = U32(header + 34);
    colorsUsed = U32(header + 46);
  } else {
    return false;
  }
  // A negative height marks rows stored top-down. The 64-bit type lets even the lowest 32-bit
  // value be negated without overflow.
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxBitmapFileDimension || height > kMaxBitmapFileDimension)
    return false;
  if (planes != 1) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  if (bitCount <= 8 && colorsUsed > (1u << bitCount)) return false;
  if (bitCount > 8 && colorsUsed > 256) return false;
  // The pixels must start behind the 14-byte file header and the info header, and before the end
  // of the file, so the subtraction below cannot wrap.
  if (offBits < 14 + infoSize || offBits >= fileSize) return false;
  const uint64_t available = fileSize - offBits;
  switch (compression) {
    case 0:    // BI_RGB
    case 3: {  // BI_BITFIELDS
      // Rows are padded to whole 32-bit units: width 3 at 24 bits gives (72 + 31) >> 5 = 3 units,
      // 12 bytes.
      const uint64_t rowBytes = ((static_cast<uint64_t>(width) * bitCount + 31) >> 5) * 4;
      return rowBytes * static_cast<uint64_t>(height) <= available;
    }
    case 1:  // BI_RLE8
    case 2:  // BI_RLE4
      // Run-length rows have no fixed length, so the size the header claims is compared instead; 0
      // is refused.
      return (compression == 1 ? bitCount == 8 : bitCount == 4) && sizeImage > 0 && sizeImage <= available;
    default:
      return false;
  }
}

}  // namespace Vexa::Graphics
