/*
 * Turns an array of pixels into a BMP file and, where a converter is configured, a PNG beside it.
 * SaveScreenshot builds the paths, has WriteBmpFile assemble the whole file in memory and write
 * it, then lets RunConvert start the external program. ReadBmpFile is the mirror of the writer and
 * accepts just the header form that the writer produces. Failures come back as false or an empty
 * string.
 */
#include "graphics/Support/ScreenshotFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace VexaTest {

namespace {

// At this limit a row takes 49152 bytes and the image 805306368, so the sizes still fit the 32-bit
// header fields.
const int kMaxSide = 16384;

// BMP numbers are little-endian: 0x1234 is stored as 34 12.
void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Does no bounds check, so the caller must ensure at + 3 is inside the buffer. The casts come
// before the shifts so that a high byte of 0x80 or more does not overflow a signed int.
uint32_t Get32(const std::vector<unsigned char>& in, size_t at) {
  return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
         static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

// Rounds the row up to a multiple of four bytes: width 3 gives 9, stored as 12; width 5 gives 15,
// stored as 16.
size_t RowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3); }

bool FileExists(const std::string& path) {
  // With an error_code a failed lookup counts as absent instead of throwing.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool RunConvert(const std::string& bmp, const std::string& png) {
  const std::string convert = VEXA_IMAGEMAGICK_CONVERT;
  // CMake leaves a value ending in NOTFOUND when it cannot find a program.
  if (convert.empty() || convert.find("NOTFOUND") != std::string::npos) return false;
  // A PNG from an earlier run would otherwise satisfy the existence checks below.
  std::remove(png.c_str());
#ifdef _WIN32
  // Wine starts a Unix program given by its Unix path (the file names are the
  // Unix paths they came from), but its process handle does not wait for the
  // program: convert writes aside and renames, and we wait for the name.
  const std::string part = png + ".part";
  // The PNG: prefix names the format, since the .part ending does not. mv runs after a successful
  // convert only, so the final name does not appear on a half-written file.
  std::string command =
      "/bin/sh -c \"'" + convert + "' '" + bmp + "' 'PNG:" + part + "' && mv '" + part + "' '" + png + "'\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Polls every 50 ms for at most about 30 seconds; the existence check at the end decides the
  // result.
  for (int waited = 0; waited < 30000 && !FileExists(png); waited += 50) Sleep(50);
#else
  const std::string command = "'" + convert + "' '" + bmp + "' '" + png + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
#endif
  return FileExists(png);
}

}  // namespace

bool WriteBmpFile(const std::string& path, const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  const size_t rowBytes = RowBytes(width);
  const size_t imageBytes = rowBytes * static_cast<size_t>(height);
  std::vector<unsigned char> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  // The order of these fields is the format. After the 14-byte file header, width falls at offset
  // 18, height at 22 and bit depth at 28, where ReadBmpFile looks for them.
  Put32(out, static_cast<uint32_t>(54 + imageBytes));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // positive: bottom-up rows
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(imageBytes));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<unsigned char>(row[x] & 0xFF));
      out.push_back(static_cast<unsigned char>((row[x] >> 8) & 0xFF));
      out.push_back(static_cast<unsigned char>((row[x] >> 16) & 0xFF));
    }
    // Fills the row with zeros up to rowBytes; at width 3 that is 12 - 9 = 3 bytes.
    out.resize(out.size() + rowBytes - static_cast<size_t>(width) * 3, 0);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  // A failed open leaves the stream in a failed state, so it is reported here too.
  return static_cast<bool>(file);
}

bool ReadBmpFile(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The length test must come first because the reads after it are unchecked. A file that could
  // not be opened gives an empty buffer and is refused here.
  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M' || Get32(in, 14) != 40 || in[28] != 24 || in[29] != 0) {
    return false;
  }
  // Height is read unsigned, so the negative height of a top-down BMP becomes huge and is refused
  // by the limit.
  const uint32_t w = Get32(in, 18), h = Get32(in, 22), offset = Get32(in, 10);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  const size_t rowBytes = RowBytes(static_cast<int>(w));
  // offset is compared first, since the unsigned subtraction would wrap if it were past the end.
  if (offset > in.size() || in.size() - offset < rowBytes * h) return false;
  // The outputs are touched only from here on; a refused file leaves them as they were.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  pixels.assign(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y) {
    const unsigned char* row = &in[offset + rowBytes * (h - 1 - y)];
    for (uint32_t x = 0; x < w; ++x) {
      pixels[y * w + x] = static_cast<uint32_t>(row[3 * x]) | static_cast<uint32_t>(row[3 * x + 1]) << 8 |
                          static_cast<uint32_t>(row[3 * x + 2]) << 16;
    }
  }
  return true;
}

std::string ScreenshotDirectory() {
  const std::string dir = VEXA_SCREENSHOT_DIR;
  // Failure to create the folder does not throw; it shows up later when a file is written there.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  return dir;
}

std::string SaveScreenshot(const std::string& name, const uint32_t* pixels, int width, int height) {
  const std::string base = ScreenshotDirectory() + "/" + name;
  const std::string bmp = base + ".bmp";
  if (!WriteBmpFile(bmp, pixels, width, height)) return std::string();
  const std::string png = base + ".png";
  return RunConvert(bmp, png) ? png : bmp;
}

}  // namespace VexaTest
