#pragma once

#include <vector>

#include "Core/CCharString.h"

// The runtime's tree node, kept opaque here so that users of the parse never
// see the runtime's headers.
struct ANTLR3_BASE_TREE_struct;

namespace Vexa::Math {

// Token types of the formula grammar; they are also the node kinds of its
// parse tree. The numbers are fixed by the grammar's token vocabulary.
enum class EFormulaToken : int {
  Param = 4,   // imaginary: a named value, over one Ident leaf
  Negate = 5,  // imaginary: a unary minus, over its operand
  String = 6,
  Or = 7,
  And = 8,
  Equals = 9,
  NotEquals = 10,
  Lth = 11,
  LtEq = 12,
  Gt = 13,
  GtEq = 14,
  Plus = 15,
  Minus = 16,
  Mult = 17,
  Div = 18,
  Mod = 19,
  Pow = 20,
  Not = 21,
  Integer = 22,
  Float = 23,
  DateTime = 24,
  Boolean = 25,
  Ident = 26,
  EscapeSequence = 27,  // fragments: never tokens of their own
  UnicodeEscape = 28,
  HexDigit = 29,
  Ws = 30,  // hidden channel: the parser never sees it
  LeftParen = 31,
  RightParen = 32,
  Comma = 33,
};

using FormulaNode = ::ANTLR3_BASE_TREE_struct;

// Read access to the nodes of a parse tree; valid while its CFormulaParse lives.
namespace FormulaTree {
int GetKind(const FormulaNode* node);
// The node's text (literals as written, the name of a call, "PARAM",
// "NEGATE"); null when the node has none.
const char* GetText(const FormulaNode* node);
int GetChildCount(const FormulaNode* node);
// Null for an index outside the children.
const FormulaNode* GetChild(const FormulaNode* node, int index);
// The name of a token type as the runtime's reports spell it; null outside the vocabulary.
const char* GetTokenName(int kind);
// A node of a left-associative operator that chains (||, &&, comparisons,
// + - * /) with its two operands. Chains (1 + 2 + 3 ...) lean left: the
// parser reads them in a loop and the builders walk their left spines in
// one, so a chain is long, not deep. A power is built around its base and
// nests.
bool IsChainOperator(const FormulaNode* node);
}  // namespace FormulaTree

// Nesting limits. The parser descends a dozen rules per parenthesis and the
// builders recurse once per level of nesting (an operand that is not the left
// end of a chain, a call's argument), so a formula nested deeper than this is
// refused instead of exhausting the stack. A built function's stored record
// is up to three elements deeper per level, and the XML readers refuse
// documents nested deeper than 256: 72 levels keep the record of any formula
// without long chains readable inside a state, and still take 64 parentheses
// around a call of the variable. Along a chain only the built function
// itself recurses (evaluation, copies, deletion), once per term: the whole
// depth, chain terms included, stays within the second limit, which a 1 MB
// thread stack holds in every build.
constexpr int kMaxFormulaParentheses = 64;
constexpr int kMaxFormulaTreeDepth = 72;
constexpr int kMaxFormulaChainDepth = 4096;

struct SFormulaToken {
  int kind;
  Core::CCharString text;
};

// Cuts a text into the tokens the parser would see (white space dropped, no
// end-of-input token) and returns the lexer's error count.
int TokenizeFormula(const char* text, std::vector<SFormulaToken>& tokens);

// The runtime's lexing objects (input stream, lexer with its token pool,
// token stream) kept for the formulas of one load: a parse handed the context
// lexes in them instead of making and clearing its own. A parse resets them
// before use (text, positions, errors, tokens and their texts), so nothing of
// one formula reaches the next. One parse holds the context at a time; a parse
// made while another holds it makes its own objects. The load owns it (on its
// stack or as a member of its builder) and uses it on one thread; it must
// outlive every parse handed it. The objects are made on first use.
class CFormulaParseContext {
 public:
  CFormulaParseContext() = default;
  ~CFormulaParseContext();
  CFormulaParseContext(const CFormulaParseContext&) = delete;
  CFormulaParseContext& operator=(const CFormulaParseContext&) = delete;

  // Frees the objects (a parse made later makes them again); not while held.
  void Release();
  bool IsHeld() const { return m_held; }

 private:
  friend class CFormulaParse;
  void* m_lexing = nullptr;  // the lexing objects, once made
  bool m_held = false;
};

// One parse of a formula text. Holds the runtime's input stream, lexer, token
// stream and parser (or the context's lexing objects and its own parser), so
// that the tree stays readable for the object's life; they are freed in
// reverse order of creation. The runtime's error reports are dropped (a
// plug-in has no console); the counts are kept. A parse in a context gives
// the same tree, counts and limits as one without.
class CFormulaParse {
 public:
  explicit CFormulaParse(const char* text, CFormulaParseContext* context = nullptr);
  ~CFormulaParse();
  CFormulaParse(const CFormulaParse&) = delete;
  CFormulaParse& operator=(const CFormulaParse&) = delete;

  // A tree without any lexical or syntax error, within the nesting limits.
  // A lexical error counts: a character the lexer skipped would otherwise
  // leave a formula that reads differently from what was typed.
  bool IsValid() const;
  // Null when the text was null or too deeply nested to be parsed.
  const FormulaNode* GetRoot() const { return m_root; }
  int GetLexerErrorCount() const { return m_lexerErrors; }
  int GetParserErrorCount() const { return m_parserErrors; }
  bool IsTooDeep() const { return m_tooDeep; }

 private:
  void Parse(void* lexing);

  void* m_lexing = nullptr;  // the input stream, lexer and token stream
  void* m_parser = nullptr;
  CFormulaParseContext* m_pContext = nullptr;  // held while this parse lives
  const FormulaNode* m_root = nullptr;
  int m_lexerErrors = 0;
  int m_parserErrors = 0;
  bool m_tooDeep = false;
};

}  // namespace Vexa::Math
