/*
 * Covers the text handling of skin file paths: joining a path to its base folder, refusing certain
 * network and device paths, adding a state suffix to a file name and comparing two paths. The
 * first three are table-driven, with one parameterized fixture per function; the comparison has a
 * plain test. All cases work on text, and the expected results use backslashes whichever separator
 * the input had.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SkinEngine/SkinPaths.h"
#include "skin/Support/CaseNames.h"

namespace {

using Vexa::Core::CCharString;
using namespace Vexa::SkinEngine;

struct ResolveCase {
  const char* base;
  const char* path;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ResolveCase. Without it a case would be printed as raw bytes, here pointer values that can
// differ between runs.
void PrintTo(const ResolveCase& c, std::ostream* os) { SkinTest::PrintCaseText(c.path, os); }

class ResolveRelativePathTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveRelativePathTest, GivesOneTextPerFile) {
  const ResolveCase& c = GetParam();
  // The result is a new array that the caller must release with delete[], hence the array form of
  // unique_ptr.
  std::unique_ptr<char[]> resolved(ResolveRelativePath(c.base, c.path));
  EXPECT_STREQ(c.expected, resolved.get()) << c.base << " + " << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveRelativePathTest,
    ::testing::Values(ResolveCase{"C:\\skins\\", "knob.png", "C:\\skins\\knob.png"},
                      ResolveCase{"C:\\skins", "img/knob.png", "C:\\skins\\img\\knob.png"},
                      ResolveCase{"C:\\skins\\", "./img//./knob.png", "C:\\skins\\img\\knob.png"},
                      ResolveCase{"C:\\skins\\", "img\\..\\knob.png", "C:\\skins\\knob.png"},
                      ResolveCase{"C:\\skins\\", "..\\..\\..\\knob.png", "C:\\knob.png"},
                      ResolveCase{"C:\\skins\\", "D:\\other\\knob.png", "D:\\other\\knob.png"},
                      ResolveCase{"C:\\skins\\", "\\\\host\\share\\knob.png", "\\\\host\\share\\knob.png"},
                      ResolveCase{"\\\\host\\share\\", "..\\..\\x.png", "\\\\host\\x.png"},
                      ResolveCase{"", "a\\..\\..\\b.png", "..\\b.png"}, ResolveCase{"", "", ""},
                      ResolveCase{"C:\\skins\\", "", "C:\\skins\\"}));

struct RefusedCase {
  const char* path;
  const char* root;
  bool refused;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { SkinTest::PrintCaseText(c.path, os); }

class RefusedSkinPathTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSkinPathTest, DeviceAndForeignNetworkPathsAreRefused) {
  const RefusedCase& c = GetParam();
  EXPECT_EQ(c.refused, IsRefusedSkinPath(c.path, c.root)) << c.path << " in " << c.root;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedSkinPathTest,
    ::testing::Values(RefusedCase{"C:\\skins\\a.png", "C:\\skins\\", false},
                      RefusedCase{"D:\\anywhere\\a.png", "C:\\skins\\", false},
                      RefusedCase{"\\\\.\\pipe\\x", "C:\\skins\\", true},
                      RefusedCase{"\\\\?\\C:\\a.png", "C:\\skins\\", true},
                      RefusedCase{"\\\\host\\share\\a.png", "C:\\skins\\", true},
                      RefusedCase{"\\\\host\\share\\skins\\a.png", "\\\\HOST\\share\\skins\\", false},
                      RefusedCase{"\\\\host\\share\\other\\a.png", "\\\\host\\share\\skins\\", true},
                      RefusedCase{"//host/share/a.png", "", true}));

struct SuffixCase {
  const char* path;
  const char* suffix;
  const char* expected;
};

void PrintTo(const SuffixCase& c, std::ostream* os) { SkinTest::PrintCaseText(c.path, os); }

class StateSuffixTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(StateSuffixTest, GoesBeforeTheFileNamesExtensionOnly) {
  const SuffixCase& c = GetParam();
  CCharString path(c.path);
  // Edits the string in place.
  InsertStateSuffix(path, c.suffix);
  EXPECT_STREQ(c.expected, path.GetText());
}

// Only the last dot of the file name counts. The dot in the folder my.skins is ignored, so a name
// without an extension gets the suffix at its end.
INSTANTIATE_TEST_SUITE_P(
    Paths, StateSuffixTest,
    ::testing::Values(SuffixCase{"C:\\s\\knob.png", "_over", "C:\\s\\knob_over.png"},
                      SuffixCase{"C:\\my.skins\\knob", "_over", "C:\\my.skins\\knob_over"},
                      SuffixCase{"C:\\my.skins\\knob.a.png", "_down", "C:\\my.skins\\knob.a_down.png"},
                      SuffixCase{"knob", "_mask", "knob_mask"},
                      SuffixCase{"C:\\s\\knob.png", "", "C:\\s\\knob.png"}));

TEST(SkinPathsTest, SamePathIgnoresLetterCase) {
  EXPECT_TRUE(IsSamePath("C:\\Skins\\A.xml", "c:\\skins\\a.XML"));
  EXPECT_FALSE(IsSamePath("C:\\Skins\\A.xml", "C:\\Skins\\A.xm"));
}

}  // namespace
