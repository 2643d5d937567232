#pragma once

#include <cstddef>
#include <cstdint>

namespace Vexa::Graphics {

// The largest width and height a picture file may claim.
constexpr int kMaxBitmapFileDimension = 16384;

// Checks the headers of a BMP file before the system loader reads it: "BM",
// a known info header, a depth of 1, 4, 8, 16, 24 or 32 bits, dimensions
// within kMaxBitmapFileDimension and pixel data that fits in fileSize.
// header holds the first headerSize bytes of the file (at least 54 are
// needed for an info header, 26 for a core header).
bool IsPlausibleBitmapFile(const uint8_t* header, size_t headerSize, uint64_t fileSize);

}  // namespace Vexa::Graphics
