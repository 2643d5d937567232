#include "Math/Formula/CFormulaParse.h"

#include <cstring>
#include <utility>

namespace Vexa::Math {

namespace {

// The vocabulary as declared, in token order (taken before the generated
// headers, whose macros would rewrite some of these names).
constexpr EFormulaToken kDeclaredTokens[] = {EFormulaToken::Param,
                                             EFormulaToken::Negate,
                                             EFormulaToken::String,
                                             EFormulaToken::Or,
                                             EFormulaToken::And,
                                             EFormulaToken::Equals,
                                             EFormulaToken::NotEquals,
                                             EFormulaToken::Lth,
                                             EFormulaToken::LtEq,
                                             EFormulaToken::Gt,
                                             EFormulaToken::GtEq,
                                             EFormulaToken::Plus,
                                             EFormulaToken::Minus,
                                             EFormulaToken::Mult,
                                             EFormulaToken::Div,
                                             EFormulaToken::Mod,
                                             EFormulaToken::Pow,
                                             EFormulaToken::Not,
                                             EFormulaToken::Integer,
                                             EFormulaToken::Float,
                                             EFormulaToken::DateTime,
                                             EFormulaToken::Boolean,
                                             EFormulaToken::Ident,
                                             EFormulaToken::EscapeSequence,
                                             EFormulaToken::UnicodeEscape,
                                             EFormulaToken::HexDigit,
                                             EFormulaToken::Ws,
                                             EFormulaToken::LeftParen,
                                             EFormulaToken::RightParen,
                                             EFormulaToken::Comma};

}  // namespace

}  // namespace Vexa::Math

// The generated headers define every token name as a macro (OR, NOT, EOF...),
// so they come after everything else.
extern "C" {
#include "FormulaLexer.h"
#include "FormulaParser.h"
// Defined by the generated parser, not declared in its header.
extern pANTLR3_UINT8 FormulaParserTokenNames[34];
}

namespace Vexa::Math {

namespace {

constexpr int kGeneratedTokens[] = {
    PARAM, NEGATE,         STRING,        OR,       AND, EQUALS, NOTEQUALS, LTH,     LTEQ,  GT,       GTEQ,
    PLUS,  MINUS,          MULT,          DIV,      MOD, POW,    NOT,       INTEGER, FLOAT, DATETIME, BOOLEAN,
    IDENT, EscapeSequence, UnicodeEscape, HexDigit, WS,  T__31,  T__32,     T__33};

constexpr bool VocabularyMatches() {
  if (sizeof(kDeclaredTokens) / sizeof(kDeclaredTokens[0]) != sizeof(kGeneratedTokens) / sizeof(int))
    return false;
  for (int i = 0; i < static_cast<int>(sizeof(kGeneratedTokens) / sizeof(int)); ++i) {
    if (static_cast<int>(kDeclaredTokens[i]) != kGeneratedTokens[i] || kGeneratedTokens[i] != i + 4)
      return false;
  }
  return true;
}
static_assert(VocabularyMatches(), "the grammar's token vocabulary moved");

}  // namespace

namespace {

// The runtime prints its reports to the standard error stream; the counts are
// all that is used.
void DropReport(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*) {}

pANTLR3_BASE_TREE Mutable(const FormulaNode* node) { return const_cast<pANTLR3_BASE_TREE>(node); }

// The tokens the lexer produced, hidden ones included; the stream lexes the
// whole text on first use.
pANTLR3_VECTOR GetAllTokens(pANTLR3_COMMON_TOKEN_STREAM tokens) { return tokens->getTokens(tokens); }

bool ParenthesesTooDeep(pANTLR3_VECTOR all) {
  int depth = 0;
  for (ANTLR3_UINT32 i = 0; i < all->count; ++i) {
    const auto token = static_cast<pANTLR3_COMMON_TOKEN>(all->get(all, i));
    const ANTLR3_UINT32 type = token->getType(token);
    if (type == T__31) {
      if (++depth > kMaxFormulaParentheses) return true;
    } else if (type == T__32 && depth > 0) {
      --depth;
    }
  }
  return false;
}

// Walked with an explicit stack: the tree may be as deep as the formula is
// long. The nesting counts every step but the one from a chain's operator to
// the next operator of its left spine; the depth counts every step. A walk
// that runs out of memory counts as too deep (the constructor must not throw
// once it holds the runtime's objects).
bool TreeTooDeep(const FormulaNode* root) noexcept {
  try {
    struct SPending {
      const FormulaNode* node;
      int nesting;
      int depth;
    };
    std::vector<SPending> pending;
    pending.push_back({root, 1, 1});
    while (!pending.empty()) {
      const SPending current = pending.back();
      pending.pop_back();
      if (current.nesting > kMaxFormulaTreeDepth || current.depth > kMaxFormulaChainDepth) return true;
      const bool chain = FormulaTree::IsChainOperator(current.node);
      const int count = FormulaTree::GetChildCount(current.node);
      for (int i = 0; i < count; ++i) {
        const FormulaNode* child = FormulaTree::GetChild(current.node, i);
        if (!child) continue;
        const bool spine = chain && i == 0 && FormulaTree::IsChainOperator(child);
        pending.push_back({child, current.nesting + (spine ? 0 : 1), current.depth + 1});
      }
    }
    return false;
  } catch (...) {
    return true;
  }
}

}  // namespace

namespace FormulaTree {

int GetKind(const FormulaNode* node) {
  if (!node) return 0;
  const pANTLR3_BASE_TREE tree = Mutable(node);
  return static_cast<int>(tree->getType(tree));
}

const char* GetText(const FormulaNode* node) {
  if (!node) return nullptr;
  const pANTLR3_BASE_TREE tree = Mutable(node);
  const pANTLR3_STRING text = tree->getText(tree);
  return text ? reinterpret_cast<const char*>(text->chars) : nullptr;
}

int GetChildCount(const FormulaNode* node) {
  if (!node) return 0;
  const pANTLR3_BASE_TREE tree = Mutable(node);
  return static_cast<int>(tree->getChildCount(tree));
}

const FormulaNode* GetChild(const FormulaNode* node, int index) {
  if (!node || index < 0 || index >= GetChildCount(node)) return nullptr;
  const pANTLR3_BASE_TREE tree = Mutable(node);
  return static_cast<const FormulaNode*>(tree->getChild(tree, static_cast<ANTLR3_UINT32>(index)));
}

bool IsChainOperator(const FormulaNode* node) {
  if (GetChildCount(node) != 2) return false;
  switch (static_cast<EFormulaToken>(GetKind(node))) {
    case EFormulaToken::Or:
    case EFormulaToken::And:
    case EFormulaToken::Equals:
    case EFormulaToken::NotEquals:
    case EFormulaToken::Lth:
    case EFormulaToken::LtEq:
    case EFormulaToken::Gt:
    case EFormulaToken::GtEq:
    case EFormulaToken::Plus:
    case EFormulaToken::Minus:
    case EFormulaToken::Mult:
    case EFormulaToken::Div:
      return true;
    default:
      return false;
  }
}

const char* GetTokenName(int kind) {
  const int count = static_cast<int>(sizeof(FormulaParserTokenNames) / sizeof(FormulaParserTokenNames[0]));
  if (kind < 0 || kind >= count) return nullptr;
  return reinterpret_cast<const char*>(FormulaParserTokenNames[kind]);
}

}  // namespace FormulaTree

namespace {

void FreeExceptions(pANTLR3_BASE_RECOGNIZER recognizer) {
  pANTLR3_RECOGNIZER_SHARED_STATE state = recognizer->state;
  if (state->exception) state->exception->freeEx(state->exception);
  state->exception = nullptr;
  state->error = ANTLR3_FALSE;
}

// Empties a tree factory for the next parse as closing and making it again
// would, but keeps its blocks: giving back blocks that large costs the heap a
// sweep each time. False, changing nothing, once it grew past one block of
// nodes or of child lists.
bool EmptyTreeFactory(pANTLR3_ARBORETUM trees) {
  pANTLR3_VECTOR_FACTORY lists = trees->vFactory;
  if (trees->thisPool != 0 || lists->thisPool != 0) return false;
  pANTLR3_VECTOR used = lists->pools[0];
  for (ANTLR3_UINT32 i = 0; i < lists->nextVector; ++i) used[i].free(&used[i]);
  for (ANTLR3_UINT32 i = 0; i < lists->nextVector; ++i) {
    if (used[i].factoryMade == ANTLR3_TRUE && used[i].elementsSize > ANTLR3_VECTOR_INTERNAL_SIZE) {
      ANTLR3_FREE(used[i].elements);
      used[i].elements = nullptr;
    }
  }
  lists->nextVector = 0;
  while (lists->freeStack->size(lists->freeStack) > 0) lists->freeStack->pop(lists->freeStack);
  while (trees->nilStack->size(trees->nilStack) > 0) trees->nilStack->pop(trees->nilStack);
  trees->nextTree = 0;
  return true;
}

// A token pool past its first block: a context lets such objects go rather
// than keep the largest formula's pools for the rest of the load.
bool Grown(pANTLR3_TOKEN_FACTORY factory) { return factory && factory->maxPool > 0; }

// The runtime objects of one lexing, created and freed in the runtime's order,
// and, when a context keeps them, the parser reused with them.
struct SLexing {
  pANTLR3_INPUT_STREAM input = nullptr;
  pFormulaLexer lexer = nullptr;
  pANTLR3_COMMON_TOKEN_STREAM tokens = nullptr;
  pFormulaParser parser = nullptr;  // kept by a context only

  explicit SLexing(const char* text) {
    const auto length = static_cast<ANTLR3_UINT32>(std::strlen(text));
    // The stream reads the text in place and is named after it.
    input = antlr3StringStreamNew(reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)), ANTLR3_ENC_8BIT,
                                  length, reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)));
    if (!input) return;
    lexer = FormulaLexerNew(input);
    if (!lexer) return;
    lexer->pLexer->rec->displayRecognitionError = DropReport;
    tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(lexer));
  }

  // Points the objects at a new text as if they were new: the previous
  // formula's tree, token and node texts, tokens, positions and errors go.
  // False when there is nothing to reuse or the parser's reset failed.
  bool Reuse(const char* text) {
    if (!tokens) return false;
    if (parser && !ResetParser()) return false;
    pANTLR3_BASE_RECOGNIZER recognizer = lexer->pLexer->rec;
    FreeExceptions(recognizer);
    // Every text the last parse made came from the stream's string factory,
    // the stream's name included.
    pANTLR3_STRING_FACTORY strings = input->strFactory;
    strings->strings->clear(strings->strings);
    strings->index = 0;
    input->istream->streamName = nullptr;
    input->fileName = nullptr;
    recognizer->state->tokSource->eofToken.textState = ANTLR3_TEXT_NONE;
    const auto length = static_cast<ANTLR3_UINT32>(std::strlen(text));
    auto* chars = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
    input->reuse(input, chars, length, chars);
    lexer->pLexer->setCharStream(lexer->pLexer, input);
    lexer->reset(lexer);  // starts the token pool again
    recognizer->state->errorCount = 0;
    recognizer->state->failed = ANTLR3_FALSE;
    recognizer->state->errorRecovery = ANTLR3_FALSE;
    tokens->reset(tokens);
    return true;
  }

  // The kept parser, or a new one to keep.
  pFormulaParser TakeParser() {
    if (!parser && tokens) {
      parser = FormulaParserNew(tokens);
      if (parser) parser->pParser->rec->displayRecognitionError = DropReport;
    }
    return parser;
  }

  // Whether the objects hold more than a formula of usual size needs.
  bool IsGrown() const {
    if (lexer && Grown(lexer->pLexer->rec->state->tokFactory)) return true;
    return parser && (Grown(parser->adaptor->tokenFactory) || Grown(parser->pParser->rec->state->tokFactory));
  }

  void Free() {
    if (parser) parser->free(parser);
    if (tokens) tokens->free(tokens);
    if (lexer) lexer->free(lexer);
    if (input) input->close(input);
    parser = nullptr;
    tokens = nullptr;
    lexer = nullptr;
    input = nullptr;
  }

  int LexerErrors() const { return lexer ? static_cast<int>(lexer->pLexer->rec->state->errorCount) : 0; }

 private:
  // The recognizer's state as a new parser has it; the tree nodes of the last
  // parse go (their factory is emptied, or made again when it grew), the
  // imaginary and inserted tokens' pools start again.
  bool ResetParser() {
    pANTLR3_BASE_RECOGNIZER recognizer = parser->pParser->rec;
    FreeExceptions(recognizer);
    parser->reset(parser);
    if (recognizer->state->tokFactory) recognizer->state->tokFactory->reset(recognizer->state->tokFactory);
    pANTLR3_BASE_TREE_ADAPTOR adaptor = parser->adaptor;
    adaptor->tokenFactory->reset(adaptor->tokenFactory);
    auto* common = static_cast<pANTLR3_COMMON_TREE_ADAPTOR>(adaptor->super);
    if (EmptyTreeFactory(common->arboretum)) return true;
    pANTLR3_ARBORETUM trees = antlr3ArboretumNew(adaptor->strFactory);
    if (!trees) return false;
    common->arboretum->close(common->arboretum);
    common->arboretum = trees;
    return true;
  }
};

}  // namespace

CFormulaParseContext::~CFormulaParseContext() {
  m_held = false;
  Release();
}

void CFormulaParseContext::Release() {
  if (m_held || !m_lexing) return;
  auto* lexing = static_cast<SLexing*>(m_lexing);
  m_lexing = nullptr;
  lexing->Free();
  delete lexing;
}

int TokenizeFormula(const char* text, std::vector<SFormulaToken>& result) {
  result.clear();
  if (!text) return 0;
  SLexing lexing(text);
  if (!lexing.tokens) {
    lexing.Free();
    return 1;
  }
  pANTLR3_VECTOR all = GetAllTokens(lexing.tokens);
  for (ANTLR3_UINT32 i = 0; i < all->count; ++i) {
    const auto token = static_cast<pANTLR3_COMMON_TOKEN>(all->get(all, i));
    if (token->getChannel(token) != ANTLR3_TOKEN_DEFAULT_CHANNEL) continue;
    const pANTLR3_STRING tokenText = token->getText(token);
    result.push_back({static_cast<int>(token->getType(token)),
                      Core::CCharString(tokenText ? reinterpret_cast<const char*>(tokenText->chars) : "")});
  }
  const int errors = lexing.LexerErrors();
  lexing.Free();
  return errors;
}

CFormulaParse::CFormulaParse(const char* text, CFormulaParseContext* context) {
  if (!text) return;
  SLexing* lexing = nullptr;
  if (context && !context->m_held) {
    auto* kept = static_cast<SLexing*>(context->m_lexing);
    if (kept && !kept->Reuse(text)) {
      context->Release();
      kept = nullptr;
    }
    if (!kept) {
      kept = new SLexing(text);
      context->m_lexing = kept;
    }
    context->m_held = true;
    m_pContext = context;
    lexing = kept;
  } else {
    lexing = new SLexing(text);
    m_lexing = lexing;
  }
  Parse(lexing);
}

void CFormulaParse::Parse(void* objects) {
  auto* lexing = static_cast<SLexing*>(objects);
  if (!lexing->tokens) {
    m_lexerErrors = 1;
    return;
  }
  // The parser descends once per parenthesis: too deep a text is refused
  // before it runs.
  if (ParenthesesTooDeep(GetAllTokens(lexing->tokens))) {
    m_tooDeep = true;
    m_lexerErrors = lexing->LexerErrors();
    return;
  }
  pFormulaParser parser = m_pContext ? lexing->TakeParser() : FormulaParserNew(lexing->tokens);
  if (!parser) return;
  m_parser = parser;
  parser->pParser->rec->displayRecognitionError = DropReport;
  const FormulaParser_expression_return expression = parser->expression(parser);
  m_root = expression.tree;
  m_lexerErrors = lexing->LexerErrors();
  m_parserErrors = static_cast<int>(parser->pParser->rec->state->errorCount);
  if (m_root && m_lexerErrors == 0 && m_parserErrors == 0 && TreeTooDeep(m_root)) m_tooDeep = true;
}

CFormulaParse::~CFormulaParse() {
  if (m_pContext) {
    // The context's objects stay for the next parse, unless they grew.
    m_pContext->m_held = false;
    if (static_cast<SLexing*>(m_pContext->m_lexing)->IsGrown()) m_pContext->Release();
    return;
  }
  if (m_parser) {
    auto parser = static_cast<pFormulaParser>(m_parser);
    parser->free(parser);
  }
  if (m_lexing) {
    auto* lexing = static_cast<SLexing*>(m_lexing);
    lexing->Free();
    delete lexing;
  }
}

bool CFormulaParse::IsValid() const {
  return m_root && m_parser && !m_tooDeep && m_lexerErrors == 0 && m_parserErrors == 0;
}

}  // namespace Vexa::Math
