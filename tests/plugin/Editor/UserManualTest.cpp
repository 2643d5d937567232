// The user manual the build typesets beside the DLL: a PDF whose bookmarks are
// its chapters, written from doc/manual.ms, which names what the menu and the
// settings dialog show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const char* const kChapters[] = {"Controls", "The menu",      "Presets",
                                 "Skins",    "Undo and redo", "The settings dialog"};

TEST(UserManual, IsAPdfBesideTheDllWhoseBookmarksAreTheChapters) {
  const std::string pdf = ReadFile(std::filesystem::path(VEXA_PRODUCT_DATA_DIR) / "manual.pdf");
  ASSERT_GT(pdf.size(), 1000u) << "manual.pdf is in the data folder the build puts beside the DLL";
  EXPECT_EQ(0u, pdf.rfind("%PDF-", 0));
  EXPECT_NE(std::string::npos, pdf.find("%%EOF"));
  // The outline entries are plain objects (only page contents are packed).
  size_t last = 0;
  for (const char* chapter : kChapters) {
    const size_t at = pdf.find("/Title (" + std::string(chapter) + ")");
    EXPECT_NE(std::string::npos, at) << chapter;
    if (at == std::string::npos) continue;
    EXPECT_GT(at, last) << chapter << " comes after the chapter before it";
    last = at;
  }
}

// The source names the menu's items in the menu's order, and the settings
// dialog's pages and controls, in the system's own texts.
TEST(UserManual, SourceNamesTheMenuItemsInOrderAndTheSettingsDialogsControls) {
  const std::string source = ReadFile(std::filesystem::path(VEXA_DATA_DIR) / ".." / "doc" / "manual.ms");
  ASSERT_FALSE(source.empty());
  const struct {
    const char* chapter;
    std::vector<const char*> texts;  // in this order after the chapter's heading
  } cases[] = {
      {"Controls", {"Gain", "Bypass", "Response", "Zoom", "Value"}},
      {"The menu",
       {"Factory Presets", "Set Preset Skin...", "Use Global Skin", "Undo", "Redo", "Load Preset...",
        "Save Preset...", "Preset Settings...", "Global Settings...", "User Manual", "Check for Updates",
        "Get More Skins", "About"}},
      {"Presets", {"Save Preset...", "Load Preset...", "Could not load preset file.", "Factory Presets"}},
      {"Skins", {"global skin", "preset skin", "Set Preset Skin...", "Use Global Skin", "factory skin"}},
      {"Undo and redo", {"Undo", "Redo"}},
      {"The settings dialog",
       {"Global Settings...",
        "Preset Settings...",
        "Current Preset Settings",
        "Ok",
        "Cancel",
        "Skin",
        "Browse...",
        "Use global skin",
        "MIDI Input",
        "MIDI Output",
        "Automation Output",
        "Channel",
        "CC",
        "Enable",
        "Learn",
        "Response",
        "Min",
        "Max",
        "All Parameters",
        "Use global setting"}},
  };
  for (const auto& c : cases) {
    size_t at = source.find(std::string("\n.Chapter ") + c.chapter + "\n");
    ASSERT_NE(std::string::npos, at) << c.chapter;
    const size_t end = source.find("\n.Chapter ", at + 1);
    for (const char* text : c.texts) {
      const size_t found = source.find(text, at);
      EXPECT_LT(found, end) << c.chapter << ": " << text;
      if (found < end) at = found + 1;
    }
  }
}

}  // namespace
