/*
 * Checks the path helpers, which work on text alone and touch no files. Most tests run a table of
 * inputs and expected results, copying each path first where the helper edits its string in place.
 * The helpers that return new text hand over a new[] array, which a small function here turns into
 * a std::string and frees.
 */
#include "CoreUtilities/PathHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Vexa::Core::CCharString;
using namespace Vexa::CoreUtilities;

namespace {

// Takes a new[] text returned by a helper.
std::string Take(char* text) {
  // A null is harmless to the owner, and the returned string is built before the array is freed.
  std::unique_ptr<char[]> owner(text);
  return text ? std::string(text) : std::string("<null>");
}

// A drive letter counts only with a separator behind it, so "D:a" is not absolute, and a network
// path needs at least one character after its two backslashes.
TEST(PathHelpersTest, IsAbsolutePath) {
  const struct {
    const char* path;
    bool expected;
  } cases[] = {
      {"D:\\", true},  // a drive root
      {"D:\\a", true},
      {"D:/a", true},
      {"\\\\s", true},  // two backslashes and one letter
      {"\\\\server\\share", true},
      {"\\\\", false},
      {"D:", false},
      {"D:a", false},
      {"a\\b", false},
      {"\\a", false},
      {"Skins\\a.xml", false},
      {"", false},
      {nullptr, false},
  };
  // The label swaps null for a text, since a null char pointer must not be streamed.
  for (const auto& c : cases) EXPECT_EQ(IsAbsolutePath(c.path), c.expected) << (c.path ? c.path : "<null>");
}

TEST(PathHelpersTest, AppendPathComponent) {
  const struct {
    const char* path;
    const char* component;
    const char* expected;
  } cases[] = {
      {"D:\\Data", "a.xml", "D:\\Data\\a.xml"},
      {"D:\\Data\\", "a.xml", "D:\\Data\\a.xml"},
      {"", "a.xml", "a.xml"},
      {"D:/Data", "x", "D:/Data\\x"},  // no normalisation
  };
  for (const auto& c : cases) {
    CCharString path(c.path);
    AppendPathComponent(path, c.component);
    EXPECT_STREQ(path.GetText(), c.expected) << c.path;
  }
}

// The folder part keeps its closing separator, so folder and file name joined give the path again.
// The extension starts at the last dot of the file name, which makes "a.b.c" into "a.b".
TEST(PathHelpersTest, NameParts) {
  const struct {
    const char* path;
    const char* fileName;
    const char* folder;
    const char* withoutExtension;
  } cases[] = {
      {"D:\\Data\\Skins\\a.xml", "a.xml", "D:\\Data\\Skins\\", "a"},
      {"a.b.c", "a.b.c", "", "a.b"},
      {"D:\\v1.2\\knob", "knob", "D:\\v1.2\\", "knob"},  // a dot in a folder is no extension
      {"D:\\Data\\", "", "D:\\Data\\", ""},
      {"name", "name", "", "name"},
      {"", "", "", ""},
      {nullptr, "", "", ""},
  };
  for (const auto& c : cases) {
    const char* label = c.path ? c.path : "<null>";
    EXPECT_EQ(Take(GetFileName(c.path)), c.fileName) << label;
    EXPECT_EQ(Take(GetFolderPath(c.path)), c.folder) << label;
    EXPECT_EQ(Take(GetFileNameWithoutExtension(c.path)), c.withoutExtension) << label;
  }
}

// The insertion point is the last dot after the last separator; a name without one leaves the path
// unchanged and gets no suffix.
TEST(PathHelpersTest, InsertBeforeExtension) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"D:\\img\\knob.bmp", "D:\\img\\knob_mask.bmp"},
      {"knob.tar.gz", "knob.tar_mask.gz"},
      {"knob", "knob"},
      {"D:\\v1.2\\knob", "D:\\v1.2\\knob"},  // the only dot is in a folder name
  };
  for (const auto& c : cases) {
    CCharString path(c.path);
    InsertBeforeExtension(path, "_mask");
    EXPECT_STREQ(path.GetText(), c.expected) << c.path;
  }
}

// Slashes become backslashes and each run shrinks to one, except at the start, where a run of two
// or more becomes the pair of a network path: three backslashes before "server" end as two.
TEST(PathHelpersTest, NormalizePath) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"D:/a//b", "D:\\a\\b"},
      {"\\\\server\\share//x", "\\\\server\\share\\x"},  // a network path keeps its pair
      {"//server/share", "\\\\server\\share"},
      {"\\\\\\server", "\\\\server"},
      {"a\\", "a\\"},  // a closing separator is kept
      {"a\\\\\\", "a\\"},
      {"\\a", "\\a"},
      {"a/b/c.xml", "a\\b\\c.xml"},
      {"Skins\\\\x\\\\\\y.xml", "Skins\\x\\y.xml"},
      {"name.xml", "name.xml"},
      {"", ""},
  };
  for (const auto& c : cases) {
    CCharString path(c.path);
    NormalizePath(path);
    EXPECT_STREQ(path.GetText(), c.expected) << c.path;
  }
}

// The base matches without regard to case or its closing separator, but only up to a folder
// boundary. The remainder keeps its own case: "D:/Data//Skins/A.xml" under "D:\\DATA\\" gives
// "Skins\\A.xml". The path is normalised even when the result is false, as "d:/x/y" shows.
TEST(PathHelpersTest, MakeRelativePath) {
  const struct {
    const char* path;
    const char* base;
    bool expected;
    const char* result;
  } cases[] = {
      {"D:\\Data\\Skins\\a.xml", "d:\\data", true, "Skins\\a.xml"},
      {"D:\\Data\\Skins\\a.xml", "D:\\Other", false, "D:\\Data\\Skins\\a.xml"},
      {"D:/Data//Skins/A.xml", "D:\\DATA\\", true, "Skins\\A.xml"},
      {"D:\\DataX\\a.xml", "D:\\Data", false, "D:\\DataX\\a.xml"},  // a name prefix is not a folder
      {"d:/x/y", "", false, "d:\\x\\y"},
      {"\\x\\y", nullptr, false, "\\x\\y"},
  };
  for (const auto& c : cases) {
    CCharString path(c.path);
    EXPECT_EQ(MakeRelativePath(path, c.base), c.expected) << c.path;
    EXPECT_STREQ(path.GetText(), c.result) << c.path;
  }
}

// The result tells whether the path was relative, not whether the text changed: "a.xml" with an
// empty base gives true and stays the same. The base is normalised and receives a separator if it
// lacks one.
TEST(PathHelpersTest, MakeAbsolutePath) {
  const struct {
    const char* path;
    const char* base;
    bool expected;
    const char* result;
  } cases[] = {
      {"Skins\\a.xml", "D:\\Data\\", true, "D:\\Data\\Skins\\a.xml"},
      {"Skins\\a.xml", "D:/Data", true, "D:\\Data\\Skins\\a.xml"},
      {"Skins/a.xml", "D:\\Data", true, "D:\\Data\\Skins/a.xml"},  // the path is appended unchanged
      {"D:\\Other\\a.xml", "D:\\Data", false, "D:\\Other\\a.xml"},
      {"\\\\srv\\a.xml", "D:\\Data", false, "\\\\srv\\a.xml"},
      {"a.xml", "", true, "a.xml"},
  };
  for (const auto& c : cases) {
    CCharString path(c.path);
    EXPECT_EQ(MakeAbsolutePath(path, c.base), c.expected) << c.path;
    EXPECT_STREQ(path.GetText(), c.result) << c.path;
  }
}

TEST(PathHelpersTest, RelativeAndAbsoluteAreInverse) {
  // All three are already in normal form; a path with forward slashes would come back with
  // backslashes and differ.
  const char* paths[] = {"D:\\Data\\Skins\\a.xml", "D:\\Data\\b.xml", "D:\\Data\\x\\y\\z.png"};
  for (const char* original : paths) {
    CCharString path(original);
    ASSERT_TRUE(MakeRelativePath(path, "D:\\Data"));
    ASSERT_TRUE(MakeAbsolutePath(path, "D:\\Data"));
    EXPECT_STREQ(path.GetText(), original);
  }
}

}  // namespace
