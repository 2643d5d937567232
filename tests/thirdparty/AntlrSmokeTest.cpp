// A lexer and parser generated from a small grammar, run on the C runtime.
#include <gtest/gtest.h>

#include <string>

extern "C" {
#include "SmokeLexer.h"
#include "SmokeParser.h"
}

namespace {

struct ParseResult {
  std::string tree;
  int errors = 0;
};

// The error count adds the lexer's errors to the parser's, so a bad character and a bad phrase
// both show. The tree stays empty unless that sum is zero; its text is copied into the result
// while the runtime objects that own it still exist.
ParseResult Parse(const std::string& text) {
  ParseResult result;
  pANTLR3_INPUT_STREAM input = antlr3StringStreamNew((pANTLR3_UINT8)text.c_str(), ANTLR3_ENC_8BIT,
                                                     (ANTLR3_UINT32)text.size(), (pANTLR3_UINT8) "smoke");
  pSmokeLexer lexer = SmokeLexerNew(input);
  pANTLR3_COMMON_TOKEN_STREAM tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(lexer));
  pSmokeParser parser = SmokeParserNew(tokens);
  SmokeParser_sum_return sum = parser->sum(parser);
  result.errors = (int)(parser->pParser->rec->state->errorCount + lexer->pLexer->rec->state->errorCount);
  if (sum.tree != nullptr && result.errors == 0)
    result.tree = (const char*)sum.tree->toStringTree(sum.tree)->chars;
  // Freed in the reverse order of creation, because each object was built over the next one.
  parser->free(parser);
  tokens->free(tokens);
  lexer->free(lexer);
  input->close(input);
  return result;
}

TEST(AntlrSmoke, BuildsLeftAssociativeTree) {
  // Right grouping would give (+ 1 (+ 22 3)) instead.
  ParseResult r = Parse("1 + 22 + 3");
  EXPECT_EQ(r.errors, 0);
  EXPECT_EQ(r.tree, "(+ (+ 1 22) 3)");
}

TEST(AntlrSmoke, CountsSyntaxErrors) {
  // The second plus stands where an operand is due.
  ParseResult r = Parse("1 + + 2");
  EXPECT_GT(r.errors, 0);
}

}  // namespace
