/*
 * Checks moving and removing files against a real directory under the system's temporary path.
 * Each test gets its own directory from the fixture, prepares and inspects files there with the
 * standard library, and hands CFileSystem the same paths in backslash form. The results on disk
 * are compared as well as the return values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "System/CFileSystem.h"

using Vexa::System::CFileSystem;

namespace {

class CFileSystemTest : public ::testing::Test {
 protected:
  CFileSystemTest() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock stamp gives each fixture a directory name of its own, so files left by an earlier
    // run do not disturb it.
    m_root = std::filesystem::temp_directory_path() / ("vexa-file-system-" + std::to_string(stamp));
    std::filesystem::create_directories(m_root);
  }
  ~CFileSystemTest() override {
    // With an error code remove_all reports a failure instead of throwing, which must not happen
    // in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

  std::string Framework(const std::string& name) const {
    std::string text = (m_root / name).string();
    // Turns "/tmp/a/settings" into "\tmp\a\settings", so the calls under test have to cope with
    // backslashes on any platform.
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(m_root / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(m_root / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(m_root / name); }

  std::filesystem::path m_root;
};

TEST_F(CFileSystemTest, MoveReplacingPutsTheSourceInTheTargetsPlace) {
  struct Case {
    const char* name;
    bool targetExists;
  };
  const Case cases[] = {{"over an old file", true}, {"into a free place", false}};
  for (const Case& test : cases) {
    Write("new.tmp", "new content");
    // The old text is longer than the 11 characters of the new one, so writing over it without
    // truncating would leave a visible tail.
    if (test.targetExists) Write("settings", "old content, longer than the new");
    EXPECT_TRUE(CFileSystem::MoveReplacing(Framework("new.tmp").c_str(), Framework("settings").c_str()))
        << test.name;
    EXPECT_EQ("new content", Read("settings")) << test.name;
    EXPECT_FALSE(Exists("new.tmp")) << test.name;
    // Clears the target so that the next case really starts with a free place.
    std::filesystem::remove(m_root / "settings");
  }
}

TEST_F(CFileSystemTest, MoveReplacingWithoutASourceKeepsTheTarget) {
  Write("settings", "old");
  EXPECT_FALSE(CFileSystem::MoveReplacing(Framework("missing.tmp").c_str(), Framework("settings").c_str()));
  EXPECT_FALSE(CFileSystem::MoveReplacing("", Framework("settings").c_str()));
  EXPECT_FALSE(CFileSystem::MoveReplacing(nullptr, Framework("settings").c_str()));
  EXPECT_EQ("old", Read("settings"));
}

TEST_F(CFileSystemTest, RemoveFileIsTrueWhenTheFileIsGone) {
  Write("doomed", "x");
  EXPECT_TRUE(CFileSystem::RemoveFile(Framework("doomed").c_str()));
  EXPECT_FALSE(Exists("doomed"));
  // A file that is already gone counts as success, while an empty path is an error.
  EXPECT_TRUE(CFileSystem::RemoveFile(Framework("doomed").c_str()));
  EXPECT_FALSE(CFileSystem::RemoveFile(""));
}

}  // namespace
