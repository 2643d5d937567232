// The user manual the build typesets beside the DLL: a PDF whose bookmarks are
// its chapters, with a picture of the editor, written from doc/manual.ms,
// which names what the menu and the settings dialog show and every gesture
// of the controls.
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
  // The picture of the editor the build painted, at the editor's size.
  const size_t image = pdf.find("/Subtype /Image");
  ASSERT_NE(std::string::npos, image) << "the manual shows the editor";
  const size_t dictionary = pdf.rfind("<<", image);
  const std::string entries = pdf.substr(dictionary, pdf.find(">>", image) - dictionary);
  EXPECT_NE(std::string::npos, entries.find("/Width 360")) << entries;
  EXPECT_NE(std::string::npos, entries.find("/Height 180")) << entries;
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
      {"Controls",
       {"Gain", "Bypass", "Response", "Zoom", "Value", "Drag", "0.6 dB", "Shift", "0.1 dB", "Wheel",
        "Double click", "\\(lqE\\(rq", "Alt + click", "right click", "\\(lqD\\(rq", "default",
        "Ctrl + click or right click on the background", "A right click on a control resets it"}},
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
