#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace EditorTest {

// The text of one chapter of the user manual's source (doc/manual.ms), from
// its ".Chapter" line to the next; empty when there is no such chapter.
inline std::string ManualChapter(const std::string& chapter) {
  std::ifstream file(std::filesystem::path(VEXA_DATA_DIR) / ".." / "doc" / "manual.ms", std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t at = source.find("\n.Chapter " + chapter + "\n");
  if (at == std::string::npos) return std::string();
  const size_t end = source.find("\n.Chapter ", at + 1);
  return source.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The words the product shows, each named in the chapter (in their order when
// asked), so that the manual cannot drift from what a user sees.
inline void ExpectManualNames(const std::string& chapter, const std::vector<std::string>& shown,
                              bool inOrder) {
  const std::string text = ManualChapter(chapter);
  ASSERT_FALSE(text.empty()) << "the manual has the chapter \"" << chapter << "\"";
  size_t from = 0;
  for (const std::string& words : shown) {
    const size_t found = text.find(words, inOrder ? from : 0);
    EXPECT_NE(std::string::npos, found) << "the manual's \"" << chapter << "\" names \"" << words << "\""
                                        << (inOrder ? " after the item before it" : "");
    if (found != std::string::npos) from = found + words.size();
  }
}

}  // namespace EditorTest
