/*
 * Adds a real font file as a private font and removes it again, then offers input that must be
 * refused: a text file, a missing path and null. The temporary file is written before the calls
 * and deleted after them.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GUI/PrivateFonts.h"

using Vexa::GUI::AddPrivateFont;
using Vexa::GUI::RemovePrivateFont;

namespace {

// A font file of the machine (Debian's DejaVu fonts), through Wine's Z: drive.
const char* const kFontFile = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";

// True for a directory too, since any attributes count.
bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

TEST(PrivateFontsTest, AddsAFontFileAndRemovesItAgain) {
  // A machine without this font skips the test instead of failing it.
  if (!FileExists(kFontFile)) GTEST_SKIP() << "no font file at " << kFontFile;
  ASSERT_TRUE(AddPrivateFont(kFontFile));
  RemovePrivateFont(kFontFile);
  // Removed: a second removal finds nothing of this process to remove.
  EXPECT_EQ(0, RemoveFontResourceExA(kFontFile, FR_PRIVATE, nullptr));
}

TEST(PrivateFontsTest, RefusesMissingFilesFilesThatAreNoFontsAndNull) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string notAFont = std::string(folder) + "vexa-gui-test-not-a-font.ttf";
  FILE* out = std::fopen(notAFont.c_str(), "wb");
  ASSERT_TRUE(out);
  std::fputs("this is no font", out);
  std::fclose(out);
  const std::string missing = std::string(folder) + "vexa-gui-test-no-such-font.ttf";

  EXPECT_FALSE(AddPrivateFont(notAFont.c_str()));
  EXPECT_FALSE(AddPrivateFont(missing.c_str()));
  EXPECT_FALSE(AddPrivateFont(nullptr));
  // There is no result to compare; these calls just have to return for null and for a font never
  // added.
  RemovePrivateFont(nullptr);
  RemovePrivateFont(missing.c_str());
  DeleteFileA(notAFont.c_str());
}

}  // namespace
