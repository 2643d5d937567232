/*
 * Checks a tokenizer that walks a string from one separator to the next. Begin moves to the first
 * token, Next advances, and IsEnd tells when to stop; a helper runs this loop and collects the
 * tokens for comparison.
 */
#include "CoreUtilities/CStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vexa::Core::CCharString;
using Vexa::CoreUtilities::CStringTokenizer;

namespace {

std::vector<std::string> Split(const char* text, char separator = ';') {
  const CCharString source(text);
  CStringTokenizer tokenizer(&source, separator);
  std::vector<std::string> tokens;
  for (tokenizer.Begin(); !tokenizer.IsEnd(); tokenizer.Next()) {
    tokens.push_back(tokenizer.GetToken().GetText());
    if (tokens.size() > 100) break;  // a tokenizer that never ends
  }
  // Past the last token GetToken must still be callable and give an empty text.
  EXPECT_STREQ(tokenizer.GetToken().GetText(), "") << "token after the end";
  return tokens;
}

// A text with n separators gives n + 1 tokens, empty ones included, so ";;" gives three; only the
// empty text gives none.
TEST(CStringTokenizerTest, SplitsAtEverySeparator) {
  using Tokens = std::vector<std::string>;
  const struct {
    const char* text;
    Tokens expected;
  } cases[] = {
      {"", {}},
      {"name", {"name"}},
      {"a;b;c", {"a", "b", "c"}},
      {"a;;b", {"a", "", "b"}},
      {";a", {"", "a"}},
      {"a;", {"a", ""}},
      {";", {"", ""}},
      {";;", {"", "", ""}},
      {" a ; b ", {" a ", " b "}},  // taken as written, no trimming
      {"first;second;", {"first", "second", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.expected) << "'" << c.text << "'";
}

TEST(CStringTokenizerTest, OtherSeparator) {
  EXPECT_EQ(Split("1,2;3", ','), (std::vector<std::string>{"1", "2;3"}));
}

TEST(CStringTokenizerTest, NewTokenizerIsNotAtEndAndBeginRestarts) {
  const CCharString source("x;y");
  CStringTokenizer tokenizer(&source);
  // Before Begin the tokenizer is in a state of its own: not at the end, yet with an empty token.
  EXPECT_FALSE(tokenizer.IsEnd());
  EXPECT_STREQ(tokenizer.GetToken().GetText(), "");
  tokenizer.Begin();
  tokenizer.Next();
  tokenizer.Next();
  EXPECT_TRUE(tokenizer.IsEnd());
  tokenizer.Next();  // stays at the end
  EXPECT_TRUE(tokenizer.IsEnd());
  tokenizer.Begin();
  EXPECT_FALSE(tokenizer.IsEnd());
  EXPECT_STREQ(tokenizer.GetToken().GetText(), "x");

  CStringTokenizer withoutSource;
  // Without a source, Begin goes straight to the end, so the usual loop runs zero times.
  withoutSource.Begin();
  EXPECT_TRUE(withoutSource.IsEnd());
}

}  // namespace
