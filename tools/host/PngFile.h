#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VexaHost {

// Screenshots as PNG files any viewer opens: 8-bit RGB, unfiltered rows,
// uncompressed deflate blocks (no compression library needed). Pixels are
// 0x00RRGGBB words, rows top-down, width apart.

// False on a bad size (0, or above 16384 on a side) or an I/O error.
bool WritePngFile(const std::wstring& path, const std::vector<uint32_t>& pixels, int width, int height);
// Reads a file WritePngFile wrote (checking every chunk's CRC and the zlib
// checksum); false for anything else, with the reason in error.
bool ReadPngFile(const std::wstring& path, std::vector<uint32_t>& pixels, int& width, int& height,
                 std::string& error);

}  // namespace VexaHost
