/*
 * Compares the trace of parsing fixture skins with stored text, so a change in the element stream
 * or the messages shows up as a difference. For each fixture the options are read from the skin
 * itself, RunTrace produces the text, and ReadText loads the expected trace beside it. Two further
 * tests cover a malformed document and the parsing of command-line arguments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SkinTrace.h"
#include "skin/Support/SkinFixtures.h"

namespace {

// Opens the file in binary mode and drops each carriage return, so the comparison does not depend
// on the line endings of the stored file. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::string content = text.str();
  std::string result;
  for (char c : content)
    if (c != '\r') result += c;
  return result;
}

class SkinTraceGoldenTest : public ::testing::TestWithParam<const char*> {};

// Each fixture skin names its root and handled elements in its first comment;
// the trace beside it is the element stream and message log the reader gives.
TEST_P(SkinTraceGoldenTest, TraceMatchesGoldenFile) {
  const std::string name = GetParam();
  SkinTrace::CTraceOptions options;
  options.file = SkinTest::NativeFixturePath(name + ".xml");
  ASSERT_TRUE(SkinTrace::ReadOptionsFromFile(options)) << name;
  const std::string expected = ReadText(SkinTest::NativeFixturePath(name + ".trace"));
  // A missing trace file reads as empty; stopping here tells that apart from a real difference.
  ASSERT_FALSE(expected.empty()) << name;
  EXPECT_EQ(expected, SkinTrace::RunTrace(options)) << name;
}

// Each name needs both an .xml and a .trace file in the fixture folder.
INSTANTIATE_TEST_SUITE_P(FixtureSkins, SkinTraceGoldenTest,
                         ::testing::Values("root_checks", "root_any", "unknown_tags", "failing_handler",
                                           "xml_error_in_include", "includes", "include_self", "defines",
                                           "define_cycle", "templates", "template_recursion",
                                           "template_mutual", "template_locals", "expansion_template",
                                           "expansion_repeat", "variables", "repeats", "scripts", "growth",
                                           "entities", "xml_warning"));

// bad.xml has no comment: it is read with any root and no handler.
TEST(SkinTraceTest, FatalXmlErrorNamesLineAndFileRelativeToRoot) {
  SkinTrace::CTraceOptions options;
  options.file = SkinTest::NativeFixturePath("bad.xml");
  const std::string trace = SkinTrace::RunTrace(options);
  EXPECT_NE(std::string::npos, trace.find("\n[E] Fatal error line 1: ")) << trace;
  EXPECT_NE(std::string::npos, trace.find(" (bad.xml)\nresult false\n")) << trace;
  EXPECT_EQ(ReadText(SkinTest::NativeFixturePath("bad.trace")), trace);
}

// The first plain argument is the file and the second the root element, while --handle and --fail
// take comma-separated lists. An option without its value and an empty argument list are both
// rejected.
TEST(SkinTraceTest, CommandLineOptionsOverrideTheFileComment) {
  SkinTrace::CTraceOptions options;
  std::string error;
  ASSERT_TRUE(SkinTrace::ParseArguments({"x.xml", "SKIN", "--handle", "A,B", "--fail", "C"}, options, error));
  EXPECT_EQ("SKIN", options.rootElement);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), options.handled);
  EXPECT_EQ((std::vector<std::string>{"C"}), options.failing);
  EXPECT_FALSE(SkinTrace::ParseArguments({"x.xml", "--handle"}, options, error));
  EXPECT_FALSE(SkinTrace::ParseArguments({}, options, error));
}

}  // namespace
