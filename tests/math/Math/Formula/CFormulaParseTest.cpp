/*
 * Tests the two stages behind a formula: cutting text into tokens, then parsing them into a tree.
 * Small printers turn token lists and trees into strings, so expectations can be written as
 * tables. Later tests probe the nesting limits from both sides and generate their long texts with
 * helpers. The last group parses through a shared context, which a parse holds until it is
 * destroyed, and compares each outcome with that of a parse without a context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Math/Formula/CFormulaParse.h"

using Vexa::Math::CFormulaParse;
using Vexa::Math::CFormulaParseContext;
using Vexa::Math::EFormulaToken;
using Vexa::Math::FormulaNode;
using Vexa::Math::SFormulaToken;
using Vexa::Math::TokenizeFormula;
namespace FormulaTree = Vexa::Math::FormulaTree;

namespace {

// Tokens as "NAME:text" joined by spaces.
std::string Tokens(const char* text, int* lexerErrors = nullptr) {
  std::vector<SFormulaToken> tokens;
  const int errors = TokenizeFormula(text, tokens);
  // The count is optional; callers that pass null get just the token text.
  if (lexerErrors) *lexerErrors = errors;
  std::string result;
  for (const SFormulaToken& token : tokens) {
    if (!result.empty()) result += ' ';
    const char* name = FormulaTree::GetTokenName(token.kind);
    // A kind without a name prints as "?" so that it shows up in the comparison instead of
    // appending a null pointer.
    result += name ? name : "?";
    result += ':';
    result += token.text.GetText();
  }
  return result;
}

// A tree as "(text child...)", leaves as their text.
std::string TreeText(const FormulaNode* node) {
  const char* text = FormulaTree::GetText(node);
  std::string result = text ? text : "<null>";
  const int count = FormulaTree::GetChildCount(node);
  // Leaves print bare, so a call without arguments reads "f". A variable still differs from it,
  // because its identifier hangs under a PARAM node and prints as (PARAM a).
  if (count == 0) return result;
  result = "(" + result;
  for (int i = 0; i < count; ++i) result += " " + TreeText(FormulaTree::GetChild(node, i));
  return result + ")";
}

// Gives the printed tree, or "invalid" before the root is touched. The tables can therefore treat
// a rejected text as an ordinary mismatch.
std::string Tree(const char* text) {
  const CFormulaParse parse(text);
  if (!parse.IsValid()) return "invalid";
  return TreeText(parse.GetRoot());
}

// A row's token list and error count are both checked, since a text can lose characters and still
// leave a plausible token list.
struct STokensCase {
  const char* text;
  const char* tokens;
  int lexerErrors;
};

TEST(FormulaLexer, CutsTextsIntoTokensByLongestMatchThenRuleOrder) {
  // Longest match decides first: "a===b" gives == and then =, and "<=<>>" gives <=, <> and >. Rule
  // order settles ties, so "or" alone is the operator while "order" is one identifier. "1e5"
  // splits into 1 and e5 because numbers have no exponent form.
  const STokensCase cases[] = {
      {"x>=0.5", "IDENT:x GTEQ:>= FLOAT:0.5", 0},
      {"x >= .5", "IDENT:x GTEQ:>= FLOAT:.5", 0},
      {"a<>b", "IDENT:a NOTEQUALS:<> IDENT:b", 0},
      {"a!=b", "IDENT:a NOTEQUALS:!= IDENT:b", 0},
      {"a=b", "IDENT:a EQUALS:= IDENT:b", 0},
      {"a==b", "IDENT:a EQUALS:== IDENT:b", 0},
      {"a===b", "IDENT:a EQUALS:== EQUALS:= IDENT:b", 0},
      {"< =", "LTH:< EQUALS:=", 0},
      {"<=<>>", "LTEQ:<= NOTEQUALS:<> GT:>", 0},
      {"a||b&&c", "IDENT:a OR:|| IDENT:b AND:&& IDENT:c", 0},
      {"a or b and not c", "IDENT:a OR:or IDENT:b AND:and NOT:not IDENT:c", 0},
      {"!a", "NOT:! IDENT:a", 0},
      {"+-*/%^", "PLUS:+ MINUS:- MULT:* DIV:/ MOD:% POW:^", 0},
      {"f(a,b)", "IDENT:f '(':( IDENT:a ',':, IDENT:b ')':)", 0},
      // Keywords only where no longer identifier fits.
      {"order", "IDENT:order", 0},
      {"or der", "OR:or IDENT:der", 0},
      {"or_ or.x", "IDENT:or_ IDENT:or.x", 0},
      {"nothing not1 not", "IDENT:nothing IDENT:not1 NOT:not", 0},
      {"true false", "BOOLEAN:true BOOLEAN:false", 0},
      {"truex tru", "IDENT:truex IDENT:tru", 0},
      // Keywords are lower case only.
      {"Or AND True NOT TRUE", "IDENT:Or IDENT:AND IDENT:True IDENT:NOT IDENT:TRUE", 0},
      {"dsp.input1 $level _a", "IDENT:dsp.input1 IDENT:$level IDENT:_a", 0},
      {"1e5", "INTEGER:1 IDENT:e5", 0},
      {"007 0.0 .5", "INTEGER:007 FLOAT:0.0 FLOAT:.5", 0},
      {"'it\\'s'", "STRING:'it\\'s'", 0},
      {"'\\n\\r\\t\\\\\\u00aF'", "STRING:'\\n\\r\\t\\\\\\u00aF'", 0},
      {"'caf\xe9'", "STRING:'caf\xe9'", 0},
      {"#2009-01-01#", "DATETIME:#2009-01-01#", 0},
      {" \t\r\n\f", "", 0},
      {"", "", 0},
      // Errors: the characters of the failed attempt are dropped and the
      // runtime's recovery skips one more (two after a keyword-like literal).
      {"1.+2", "INTEGER:2", 1},
      {"x + ?1", "IDENT:x PLUS:+ INTEGER:1", 1},
      {"a & b", "IDENT:a", 1},
      {"a | b c", "IDENT:a IDENT:c", 1},
      {"x;y", "IDENT:x IDENT:y", 1},
      {"\"a\"", "IDENT:a", 2},
      {"x\x7f", "IDENT:x", 1},
      {"x\xe9", "IDENT:x", 1},
      {"x\x01", "IDENT:x", 1},
      {"'open", "", 1},
      {"'bad\\q' 1", "", 2},
      {"'\\u12' 1", "INTEGER:1", 1},
      {"#open", "", 1},
  };
  for (const STokensCase& c : cases) {
    int errors = -1;
    // This call fills in errors, so it has to come before the count is compared.
    EXPECT_EQ(Tokens(c.text, &errors), c.tokens) << c.text;
    EXPECT_EQ(errors, c.lexerErrors) << c.text;
  }
}

TEST(FormulaLexer, TokenNamesFollowTheVocabulary) {
  // The position in this list is the token kind, so the order is part of the expectation: a name
  // added in the middle shifts the ones after it.
  const char* const names[] = {"<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
                               "PARAM",         "NEGATE",   "STRING",    "OR",
                               "AND",           "EQUALS",   "NOTEQUALS", "LTH",
                               "LTEQ",          "GT",       "GTEQ",      "PLUS",
                               "MINUS",         "MULT",     "DIV",       "MOD",
                               "POW",           "NOT",      "INTEGER",   "FLOAT",
                               "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
                               "UnicodeEscape", "HexDigit", "WS",        "'('",
                               "')'",           "','"};
  const int count = static_cast<int>(sizeof(names) / sizeof(names[0]));
  for (int kind = 0; kind < count; ++kind) {
    ASSERT_NE(FormulaTree::GetTokenName(kind), nullptr) << kind;
    EXPECT_STREQ(FormulaTree::GetTokenName(kind), names[kind]) << kind;
  }
  // Kinds just past the last name and below zero have to give null instead of reading outside the
  // table.
  EXPECT_EQ(FormulaTree::GetTokenName(count), nullptr);
  EXPECT_EQ(FormulaTree::GetTokenName(-1), nullptr);
}

struct STreeCase {
  const char* text;
  const char* tree;
};

TEST(FormulaParser, BuildsTreesWithThePrecedenceOfEachLevel) {
  // A tree reads operator first, then operands. In "a < b == c < d" both comparisons bind tighter,
  // so == is the root with a < on either side. Parentheses steer the shape but leave no node:
  // "((a))" is just (PARAM a). A unary minus becomes a NEGATE node, distinct from the binary "-".
  const STreeCase cases[] = {
      {"1 + 2 * 3", "(+ 1 (* 2 3))"},
      {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
      {"a or b and c", "(or (PARAM a) (and (PARAM b) (PARAM c)))"},
      {"a and b == c", "(and (PARAM a) (== (PARAM b) (PARAM c)))"},
      {"a < b == c < d", "(== (< (PARAM a) (PARAM b)) (< (PARAM c) (PARAM d)))"},
      {"a != b >= c", "(!= (PARAM a) (>= (PARAM b) (PARAM c)))"},
      {"a <= b - c", "(<= (PARAM a) (- (PARAM b) (PARAM c)))"},
      {"a > b % c", "(> (PARAM a) (% (PARAM b) (PARAM c)))"},
      {"a - b / c", "(- (PARAM a) (/ (PARAM b) (PARAM c)))"},
      {"a * b ^ c", "(* (PARAM a) (^ (PARAM b) (PARAM c)))"},
      {"-a ^ 2", "(^ (NEGATE (PARAM a)) 2)"},
      {"!a == b", "(== (! (PARAM a)) (PARAM b))"},
      {"not a && b", "(&& (not (PARAM a)) (PARAM b))"},
      {"a - -b", "(- (PARAM a) (NEGATE (PARAM b)))"},
      {"a * -b", "(* (PARAM a) (NEGATE (PARAM b)))"},
      {"2 ^ -1", "(^ 2 (NEGATE 1))"},
      {"-(a + b)", "(NEGATE (+ (PARAM a) (PARAM b)))"},
      {"((a))", "(PARAM a)"},
      {"f()", "f"},
      {"f(a, b, c)", "(f (PARAM a) (PARAM b) (PARAM c))"},
      {"max(a, min(b, c))", "(max (PARAM a) (min (PARAM b) (PARAM c)))"},
      {"f(-a, !b, (c))", "(f (NEGATE (PARAM a)) (! (PARAM b)) (PARAM c))"},
      {"'s' = #d# or true", "(or (= 's' #d#) true)"},
  };
  for (const STreeCase& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << c.text;
}

TEST(FormulaParser, EveryBinaryLevelIsLeftAssociative) {
  // The rightmost operator becomes the root and the earlier ones nest in its left child. Most rows
  // mix two operators of one level, so the root alone shows the grouping: "a / b * c" has * on
  // top.
  const STreeCase cases[] = {
      {"a or b || c", "(|| (or (PARAM a) (PARAM b)) (PARAM c))"},
      {"a and b && c", "(&& (and (PARAM a) (PARAM b)) (PARAM c))"},
      {"a = b <> c", "(<> (= (PARAM a) (PARAM b)) (PARAM c))"},
      {"a < b > c", "(> (< (PARAM a) (PARAM b)) (PARAM c))"},
      {"a - b - c", "(- (- (PARAM a) (PARAM b)) (PARAM c))"},
      {"a + b - c", "(- (+ (PARAM a) (PARAM b)) (PARAM c))"},
      {"a / b * c", "(* (/ (PARAM a) (PARAM b)) (PARAM c))"},
      {"2 ^ 3 ^ 2", "(^ (^ 2 3) 2)"},
  };
  for (const STreeCase& c : cases) EXPECT_EQ(Tree(c.text), c.tree) << c.text;
}

TEST(FormulaParser, NodesCarryTheTokenKinds) {
  // The tree under test is (+ (f (NEGATE (PARAM a))) 1.5). The walk goes from the plus down its
  // left side to the identifier, then back to the literal on the right.
  const CFormulaParse parse("f(-a) + 1.5");
  ASSERT_TRUE(parse.IsValid());
  const FormulaNode* plus = parse.GetRoot();
  EXPECT_EQ(FormulaTree::GetKind(plus), static_cast<int>(EFormulaToken::Plus));
  const FormulaNode* call = FormulaTree::GetChild(plus, 0);
  EXPECT_EQ(FormulaTree::GetKind(call), static_cast<int>(EFormulaToken::Ident));
  const FormulaNode* negate = FormulaTree::GetChild(call, 0);
  EXPECT_EQ(FormulaTree::GetKind(negate), static_cast<int>(EFormulaToken::Negate));
  // NEGATE and PARAM nodes carry their own names as text, not characters from the formula.
  EXPECT_STREQ(FormulaTree::GetText(negate), "NEGATE");
  const FormulaNode* param = FormulaTree::GetChild(negate, 0);
  EXPECT_EQ(FormulaTree::GetKind(param), static_cast<int>(EFormulaToken::Param));
  EXPECT_STREQ(FormulaTree::GetText(param), "PARAM");
  EXPECT_EQ(FormulaTree::GetKind(FormulaTree::GetChild(param, 0)), static_cast<int>(EFormulaToken::Ident));
  EXPECT_EQ(FormulaTree::GetKind(FormulaTree::GetChild(plus, 1)), static_cast<int>(EFormulaToken::Float));
  // A child index past the end or below zero gives null, so a caller can probe without checking
  // the count first.
  EXPECT_EQ(FormulaTree::GetChild(plus, 2), nullptr);
  EXPECT_EQ(FormulaTree::GetChild(plus, -1), nullptr);
}

TEST(FormulaParser, SyntaxErrorsAreCountedAndMakeTheParseInvalid) {
  // Unary operators do not stack: "--a", "!!a" and "not -a" are errors, and there is no unary
  // plus. Empty and blank texts count as errors too, as do empty arguments such as "f(a,)".
  const char* const texts[] = {"a b",   "1 2", "+a", "!!a",  "--a",  "-!a",   "not -a", "(a",
                               "a)",    "",    "  ", "x +",  "f(,)", "f(a,)", "f(a b)", "1 'a'",
                               "a not", "(",   ")",  "a ==", "* a",  "f(a",   "a 1",    "f)("};
  for (const char* text : texts) {
    const CFormulaParse parse(text);
    EXPECT_FALSE(parse.IsValid()) << text;
    EXPECT_GT(parse.GetParserErrorCount(), 0) << text;
  }
}

TEST(FormulaParser, LexerErrorsAloneMakeTheParseInvalid) {
  // Each would parse with the bad characters skipped, meaning something else.
  const char* const texts[] = {"x + ?1", "1.+2", "a - 1 &xx", "x\x80", "2 ;"};
  for (const char* text : texts) {
    const CFormulaParse parse(text);
    EXPECT_EQ(parse.GetParserErrorCount(), 0) << text;
    EXPECT_GT(parse.GetLexerErrorCount(), 0) << text;
    EXPECT_FALSE(parse.IsValid()) << text;
  }
}

TEST(FormulaParser, NullTextGivesNoTree) {
  // No text at all is handled apart from an empty one: there is no root, and asking for it is
  // allowed.
  const CFormulaParse parse(nullptr);
  EXPECT_FALSE(parse.IsValid());
  EXPECT_EQ(parse.GetRoot(), nullptr);
}

// Nested("f(", "1", ")", 2) gives "f(f(1))". An empty close leaves the openings unmatched, which
// tests deep input that is also broken.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The count is of terms, not operators: Chain("1", "+", 3) gives "1+1+1" with two operators. The
// first term is written even for a count below one.
std::string Chain(const char* term, const char* op, int terms) {
  std::string text = term;
  for (int i = 1; i < terms; ++i) {
    text += op;
    text += term;
  }
  return text;
}

TEST(FormulaParser, NestingBeyondTheLimitsIsRefusedNotACrash) {
  // The limits are read from the library, so the rows follow when a constant changes. Most bounds
  // are tried at the last accepted size and one beyond it.
  const int parens = Vexa::Math::kMaxFormulaParentheses;
  const int depth = Vexa::Math::kMaxFormulaTreeDepth;
  const int chain = Vexa::Math::kMaxFormulaChainDepth;
  struct SCase {
    std::string text;
    bool valid;
  };
  // Chains of x stop one term earlier than chains of 1, in line with the extra PARAM node above an
  // identifier. Calls and powers share one depth: parens calls around depth - parens powers still
  // fit, and one more power does not. A call with 20000 arguments passes, as its arguments are
  // siblings.
  const SCase cases[] = {
      {Nested("(", "1", ")", parens), true},
      {Nested("(", "1", ")", parens + 1), false},
      {Nested("(", "1", ")", 20000), false},
      {Nested("(", "1", "", 20000), false},
      {Nested("f(", "1", ")", 20000), false},
      {Nested("-(", "1", ")", 20000), false},
      // A chain parses in a loop and is built in one: it is long, not deep,
      // up to the depth its built function may recurse.
      {Chain("1", "+", depth + 1), true},
      {Chain("1", "-", chain), true},
      {Chain("1", "*", chain + 1), false},
      {Chain("1", "-", 20000), false},
      {"(" + Chain("x", "/", chain - 1) + ")", true},
      {Chain("x", "/", chain), false},
      // Chains inside nesting: each operand that is not a chain's left end
      // is one level deeper.
      {Nested("(x+", "1", ")", parens), true},
      {Nested("x+(", "1", ")", parens + 1), false},
      {Nested("sin(", Chain("1", " || ", 500), ")", parens), true},
      {Nested("sin(", Chain("2", "^", depth - parens), ")", parens), true},
      {Nested("sin(", Chain("2", "^", depth - parens + 1), ")", parens), false},
      // A power is built around its base: a chain of powers nests.
      {Chain("2", "^", depth), true},
      {Chain("2", "^", depth + 1), false},
      {Chain("2", "^", 20000), false},
      // Wide is not deep.
      {"f(" + Chain("1", ",", 20000) + ")", true},
  };
  for (const SCase& c : cases) {
    const CFormulaParse parse(c.text.c_str());
    // Texts run to tens of thousands of characters, so a failure shows the first 40 and the
    // length.
    EXPECT_EQ(parse.IsValid(), c.valid) << c.text.substr(0, 40) << " (" << c.text.size() << " characters)";
  }
}

// Everything a parse reports, tree texts included.
std::string Outcome(const CFormulaParse& parse) {
  // Putting validity, both error counts, the depth flag and the tree into one string lets a single
  // comparison catch a difference in any of them.
  std::string result = parse.IsValid() ? "valid " : "invalid ";
  result += "lexer " + std::to_string(parse.GetLexerErrorCount());
  result += " parser " + std::to_string(parse.GetParserErrorCount());
  result += parse.IsTooDeep() ? " too deep " : " ";
  result += parse.GetRoot() ? TreeText(parse.GetRoot()) : "no tree";
  return result;
}

// Parses without a context, which gives the baseline for the context tests.
std::string OutcomeAlone(const std::string& text) {
  const CFormulaParse parse(text.c_str());
  return Outcome(parse);
}

TEST(FormulaParseContext, AFormulaParsedInAContextGivesWhatItGivesAlone) {
  const int parens = Vexa::Math::kMaxFormulaParentheses;
  // Failures of every kind before and after good formulas: an error, a token,
  // a position or an open parenthesis left over from one formula would change
  // the next one's outcome. The long chain needs more than one block of the
  // token pool.
  const std::string texts[] = {"a + b * 2",
                               "f(a b",
                               "sin(x) - 1.5",
                               "x + ?1",
                               "min(a, b) ^ 2",
                               Nested("(", "1", ")", parens + 1),
                               "-(y)",
                               "'unterminated",
                               "g(1, 2, 3) < 4",
                               Chain("v", "+", 900),
                               "a and not b",
                               Chain("2", "^", Vexa::Math::kMaxFormulaTreeDepth + 1),
                               "#2020-01-01# = d",
                               "",
                               "q"};
  // The baselines are taken before the context exists, so nothing it keeps can influence them.
  std::vector<std::string> alone;
  for (const std::string& text : texts) alone.push_back(OutcomeAlone(text));

  CFormulaParseContext context;
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < alone.size(); ++i) {
      // Backwards in the second round: each formula follows another one.
      const size_t at = round == 0 ? i : alone.size() - 1 - i;
      // The parse lives for one pass of the loop. Its destructor gives the context back, so the
      // next formula reuses the same objects and would show anything left in them.
      const CFormulaParse parse(texts[at].c_str(), &context);
      EXPECT_TRUE(context.IsHeld());
      EXPECT_EQ(Outcome(parse), alone[at]) << texts[at].substr(0, 40);
    }
    // The last parse of the round is gone by now, so the context must be free again.
    EXPECT_FALSE(context.IsHeld());
  }
}

TEST(FormulaParseContext, AParseWhileTheContextIsHeldUsesObjectsOfItsOwn) {
  CFormulaParseContext context;
  const CFormulaParse first("a * (b + 1)", &context);
  {
    // first still holds the context, so this parse has to work without it, and ending it must not
    // free the context on first's behalf.
    const CFormulaParse second("c - d", &context);
    EXPECT_EQ(Outcome(second), OutcomeAlone("c - d"));
    EXPECT_TRUE(context.IsHeld());
  }
  // The first tree is untouched by the second parse and its end.
  EXPECT_TRUE(context.IsHeld());
  // Printing the tree after second has ended would reveal nodes that were overwritten or freed by
  // it.
  EXPECT_EQ(Outcome(first), OutcomeAlone("a * (b + 1)"));
}

TEST(FormulaParseContext, AReleasedContextMakesItsObjectsAgain) {
  CFormulaParseContext context;
  { const CFormulaParse parse("1 +", &context); }
  // The inner scope has already ended the parse, so nothing holds the context when it is released.
  // A later parse must still be able to use it.
  context.Release();
  const CFormulaParse parse("x ^ 2 + 1", &context);
  EXPECT_EQ(Outcome(parse), OutcomeAlone("x ^ 2 + 1"));
}

}  // namespace
