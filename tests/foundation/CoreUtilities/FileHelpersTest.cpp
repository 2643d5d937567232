/*
 * Checks the file helpers against the real file system: creating folders, testing for existence,
 * finding the application data folder and refusing to open what is missing. A temporary folder
 * object gives each path in two forms, one with backslashes for the helpers and one for the
 * standard library, so that results are confirmed independently.
 */
#include "CoreUtilities/FileHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace Vexa::CoreUtilities;

namespace {

// A fresh folder under the temp folder, removed with its content at the end.
class TempFolder {
 public:
  TempFolder() {
    // Only the name is chosen here; the folder does not exist until a test creates it.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = std::filesystem::temp_directory_path() / ("vexa-file-helpers-" + std::to_string(stamp));
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  // The framework's form of a path below the folder: backslash separators.
  std::string Framework(const std::string& relative = "") const {
    // Appending an empty path would add a closing separator, so that case uses the folder path as
    // it is.
    std::string text = (relative.empty() ? m_path : m_path / relative).string();
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
    return text;
  }
  std::filesystem::path Native(const std::string& relative) const { return m_path / relative; }

 private:
  std::filesystem::path m_path;
};

TEST(FileHelpersTest, CreateDirectoryMakesEveryMissingFolder) {
  TempFolder temp;
  const std::string nested = temp.Framework("a\\b\\c");
  EXPECT_FALSE(FileExists(nested.c_str()));
  EXPECT_TRUE(CreateDirectory(nested.c_str()));
  // Looking with native separators proves three nested folders, not one folder with backslashes in
  // its name.
  EXPECT_TRUE(std::filesystem::is_directory(temp.Native("a/b/c")));
  EXPECT_TRUE(FileExists(nested.c_str()));
  EXPECT_TRUE(CreateDirectory(nested.c_str()));  // already there: still true
  EXPECT_FALSE(CreateDirectory(""));
}

TEST(FileHelpersTest, FileExistsForFilesAndFolders) {
  TempFolder temp;
  ASSERT_TRUE(CreateDirectory(temp.Framework().c_str()));
  const std::string file = temp.Framework("present.txt");
  EXPECT_FALSE(FileExists(file.c_str()));
  std::FILE* f = std::fopen(temp.Native("present.txt").string().c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(FileExists(file.c_str()));
  EXPECT_TRUE(FileExists(temp.Framework().c_str()));
  EXPECT_FALSE(FileExists(nullptr));
}

TEST(FileHelpersTest, ApplicationDataFolderExists) {
  char* folder = nullptr;
  const int result = GetApplicationDataFolder(folder);
  // Takes over the array before the assertions, since a failing ASSERT leaves the function at
  // once.
  std::unique_ptr<char[]> owner(folder);
  ASSERT_NE(folder, nullptr);
  ASSERT_EQ(result, 0);
  EXPECT_GT(std::string(folder).size(), 1u);
  EXPECT_TRUE(FileExists(folder));
}

TEST(FileHelpersTest, ShellOpenOfMissingFileFails) {
  TempFolder temp;
  EXPECT_FALSE(ShellOpen(temp.Framework("missing.pdf").c_str()));
  EXPECT_FALSE(ShellOpen(""));
}

}  // namespace
