/*
 * Loads fixture models, applies the writes listed in their first comment and compares the
 * resulting text dump with a stored one. Options come either from an argument list or from the
 * model file, and RunDump turns them into the text. The remaining tests check that parsing of
 * options and the dump of a file that does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ModelDump.h"

namespace {

// A fixture model under tests/fixtures/models, in the platform's path form
// (Wine maps the Unix root to drive Z:).
std::string ModelFixturePath(const std::string& name) {
  std::string path = std::string(VEXA_TEST_FIXTURES) + "/models/" + name;
#if defined(_WIN32)
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::string result;
  // Carriage returns are dropped so that a golden file with Windows line ends compares equal. A
  // file that cannot be opened gives empty text, which the golden test rejects before comparing.
  for (char c : text.str())
    if (c != '\r') result += c;
  return result;
}

class ModelDumpGoldenTest : public ::testing::TestWithParam<const char*> {};

// Each fixture names its writes in its first comment; the dump beside it is
// what the model holds afterwards and the messages of the load.
TEST_P(ModelDumpGoldenTest, DumpMatchesGoldenFile) {
  const std::string name = GetParam();
  ModelDump::CDumpOptions options;
  // The path has to be set first, because ReadOptionsFromFile takes the file to read from the same
  // options.
  options.file = ModelFixturePath(name + ".model");
  std::string error;
  ASSERT_TRUE(ModelDump::ReadOptionsFromFile(options, error)) << error;
  const std::string expected = ReadText(ModelFixturePath(name + ".dump"));
  ASSERT_FALSE(expected.empty()) << name;
  EXPECT_EQ(expected, ModelDump::RunDump(options)) << name;
}

INSTANTIATE_TEST_SUITE_P(FixtureModels, ModelDumpGoldenTest,
                         ::testing::Values("stored", "used_only", "links", "formulas", "errors", "timed"));

TEST(ModelDumpTest, ArgumentsAndFileCommentGiveTheSameOptions) {
  ModelDump::CDumpOptions options;
  std::string error;
  ASSERT_TRUE(
      ModelDump::ParseArguments({"m.model", "--all", "--set", "a=3", "--set", "s=x=y"}, options, error));
  EXPECT_EQ("m.model", options.file);
  EXPECT_TRUE(options.preParseFirst);
  ASSERT_EQ(2u, options.writes.size());
  EXPECT_EQ("a", options.writes[0].first);
  EXPECT_EQ("3", options.writes[0].second);
  EXPECT_EQ("s", options.writes[1].first);
  // Only the first equals sign separates name and value, so "s=x=y" writes "x=y" to "s".
  EXPECT_EQ("x=y", options.writes[1].second);
  // Refused are a write without a name, a --set without anything after it, and a list without a
  // model file.
  EXPECT_FALSE(ModelDump::ParseArguments({"m.model", "--set", "=3"}, options, error));
  EXPECT_FALSE(ModelDump::ParseArguments({"m.model", "--set"}, options, error));
  EXPECT_FALSE(ModelDump::ParseArguments({}, options, error));

  ModelDump::CDumpOptions fromFile;
  fromFile.file = ModelFixturePath("links.model");
  ASSERT_TRUE(ModelDump::ReadOptionsFromFile(fromFile, error));
  EXPECT_FALSE(fromFile.preParseFirst);
  ASSERT_EQ(4u, fromFile.writes.size());
  EXPECT_EQ("L.reverse", fromFile.writes[1].first);
  EXPECT_EQ("0.5", fromFile.writes[1].second);
}

TEST(ModelDumpTest, MissingFileIsAFailedLoadWithItsMessages) {
  ModelDump::CDumpOptions options;
  options.file = ModelFixturePath("does_not_exist.model");
  const std::string dump = ModelDump::RunDump(options);
  // Position 0 means the dump starts with this text. "messages" directly follows "objects", so no
  // object is listed.
  EXPECT_EQ(0u, dump.find("result false\nobjects\nmessages\n")) << dump;
  EXPECT_NE(std::string::npos, dump.find("[E] Fatal error: model parsing failed\n")) << dump;
}

}  // namespace
