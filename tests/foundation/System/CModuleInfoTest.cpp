/*
 * Checks that module information names the running test binary and splits its path correctly. The
 * first test fills, refills and releases a real record, while the second puts paths into the
 * record by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "System/CFileSystem.h"
#include "System/CModuleInfo.h"

using Vexa::System::CModuleInfo;
using Vexa::System::GetModuleInfo;
using Vexa::System::ReleaseModuleInfo;

namespace {

TEST(CModuleInfoTest, NamesTheModuleThatHoldsTheCode) {
  CModuleInfo info;
  GetModuleInfo(info);
  EXPECT_NE(nullptr, info.handle);
  ASSERT_NE(nullptr, info.fileName);
  std::string name = info.GetFileNamePart();
  // Drops the extension, if there is one, so one expected name fits platforms with and without it.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  EXPECT_EQ("foundation_tests", name);
  EXPECT_TRUE(Vexa::System::CFileSystem::PathExists(info.GetPath())) << info.GetPath();
  // The framework's separators, whatever the platform's are.
  EXPECT_EQ(nullptr, std::strchr(info.GetPath(), '/')) << info.GetPath();

  GetModuleInfo(info);  // again: the earlier name is freed, not leaked
  ReleaseModuleInfo(info);
  EXPECT_EQ(nullptr, info.fileName);
  EXPECT_STREQ("", info.GetPath());
}

TEST(CModuleInfoTest, TheFileNamePartIsTheTextAfterTheLastBackslash) {
  struct Case {
    const char* path;
    const char* part;
  };
  // A path ending in a backslash has an empty file name part, and a null name reads as empty text
  // from both getters.
  const Case cases[] = {
      {"C:\\Plugins\\Gain.dll", "Gain.dll"}, {"Gain.dll", "Gain.dll"}, {"C:\\Plugins\\", ""}, {nullptr, ""}};
  for (const Case& test : cases) {
    CModuleInfo info;
    if (test.path) {
      info.fileName = new char[std::strlen(test.path) + 1];
      std::strcpy(info.fileName, test.path);
    }
    EXPECT_STREQ(test.part, info.GetFileNamePart()) << (test.path ? test.path : "null");
    EXPECT_STREQ(test.path ? test.path : "", info.GetPath());
  }
}

}  // namespace
