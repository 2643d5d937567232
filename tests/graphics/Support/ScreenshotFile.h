#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VexaTest {

// Screenshots for a person to look at. Pixels are 32-bit words, blue in bits
// 0-7, green 8-15, red 16-23 (the top byte is ignored), rows top-down and
// width apart.

// Writes the pixels as an opaque 24-bit BMP; false on a bad size or an I/O error.
bool WriteBmpFile(const std::string& path, const uint32_t* pixels, int width, int height);
// Reads a 24-bit BMP written by WriteBmpFile back into the same pixel layout
// (top byte 0); false for anything else.
bool ReadBmpFile(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

// The folder under the build tree where screenshots go (created on demand).
std::string ScreenshotDirectory();

// Saves the pixels as <ScreenshotDirectory()>/<name>.bmp and converts it to
// <name>.png with ImageMagick's convert. Returns the PNG's path, or the BMP's
// when no converter ran (empty when even the BMP could not be written).
std::string SaveScreenshot(const std::string& name, const uint32_t* pixels, int width, int height);

}  // namespace VexaTest
