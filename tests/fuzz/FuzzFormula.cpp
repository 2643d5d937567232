// The formula builders reading any text (skin formulas): the first byte
// picks the builder, the rest is the formula. A built function is evaluated,
// cloned, and stored and read back through the registry as stored records are.
// Every text is also parsed, with variants of it, in one context, as a load
// parses all its formulas, and must give what it gives alone.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "Math/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Math/Formula/CConstantFormulaBuilder.h"
#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"
#include "Math/SharedFunctions.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

namespace {

using namespace Vexa::Math;

const float kPoints[] = {-1e30f, -1.f, -0.5f, 0.f, 0.25f, 1.f, 3.f, 1e30f, NAN, INFINITY};

float Evaluate(const IConstant& f, float) { return f.GetValue(); }
float Evaluate(const IFunction& f, float x) { return f.GetValue(x); }
float Evaluate(const IBinaryFunction& f, float x) { return f.GetValue(x, 0.5f - x); }

template <class I>
void Exercise(const I& function) {
  volatile float sink = 0.f;
  for (float x : kPoints) sink = sink + Evaluate(function, x);
  std::unique_ptr<I> clone(function.Clone());
  if (!clone) VexaFuzz::Fail("a built function gave no clone");
  for (float x : kPoints) sink = sink + Evaluate(*clone, x);

  Vexa::Serialization::CXmlDataObject xml("Fuzz");
  Vexa::Serialization::WriteRuntimeObject(xml, "object", &function);
  char* text = nullptr;
  if (!xml.ToText(text)) VexaFuzz::Fail("a stored function could not be printed");
  const std::string printed(text);
  delete[] text;
  Vexa::Serialization::CXmlDataObject back("Fuzz");
  if (!back.FromText(printed.c_str(), static_cast<int>(printed.size())))
    VexaFuzz::Fail("a stored function could not be parsed again");
  I* read = nullptr;
  Vexa::Serialization::ReadRuntimeObject(back, "object", read);
  std::unique_ptr<I> owned(read);
  if (owned)
    for (float x : kPoints) sink = sink + Evaluate(*owned, x);
}

template <class I>
void ExerciseOwned(I* built) {
  std::unique_ptr<I> owned(built);
  if (owned) Exercise(*owned);
}

template <class I, class... TArgs>
void ExerciseParametrized(const char* text, TArgs... args) {
  TParametrizedFunctionFormulaBuilder<I> builder(args...);
  std::unique_ptr<TIParametrizedFunction<I>> built(builder.Build(text));
  if (!built) return;
  // Names the fuzzer is likely to use; unknown names are refused.
  for (const char* name : {"a", "b", "level", "f", "g"}) {
    built->SetConstantParameter(name, 2.f);
    built->SetFunctionParameter(name, GetSquareFunction());
    built->SetBinaryFunctionParameter(name, GetProductFunction());
  }
  if (I* function = built->GetFunction()) Exercise(*function);
}

// The same outcome and the same tree, node for node (walked with a stack: a
// chain is as deep as it is long).
bool SameParse(const CFormulaParse& a, const CFormulaParse& b) {
  if (a.IsValid() != b.IsValid() || a.IsTooDeep() != b.IsTooDeep() ||
      a.GetLexerErrorCount() != b.GetLexerErrorCount() || a.GetParserErrorCount() != b.GetParserErrorCount())
    return false;
  std::vector<std::pair<const FormulaNode*, const FormulaNode*>> pending{{a.GetRoot(), b.GetRoot()}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    const char* xText = FormulaTree::GetText(x);
    const char* yText = FormulaTree::GetText(y);
    if (FormulaTree::GetKind(x) != FormulaTree::GetKind(y) || !xText != !yText ||
        (xText && std::string(xText) != yText) ||
        FormulaTree::GetChildCount(x) != FormulaTree::GetChildCount(y))
      return false;
    for (int i = 0; i < FormulaTree::GetChildCount(x); ++i)
      pending.emplace_back(FormulaTree::GetChild(x, i), FormulaTree::GetChild(y, i));
  }
  return true;
}

// The text, its first half, the text with a stray parenthesis and the text
// again, one after another in one context: each must parse as it does alone,
// whatever the one before it left.
void ParseInOneContext(const std::string& text) {
  const std::string texts[] = {text, text.substr(0, text.size() / 2), text + ")", "?" + text, text};
  CFormulaParseContext context;
  for (const std::string& each : texts) {
    const CFormulaParse alone(each.c_str());
    const CFormulaParse kept(each.c_str(), &context);
    if (!SameParse(alone, kept)) VexaFuzz::Fail("a parse in a context differs from the parse alone");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ParseInOneContext(text);
  switch (data[0] % 6) {
    case 0:
      ExerciseOwned(CConstantFormulaBuilder().Build(text.c_str()));
      break;
    case 1:
      ExerciseOwned(CFunctionFormulaBuilder("x").Build(text.c_str()));
      break;
    case 2:
      ExerciseOwned(CBinaryFunctionFormulaBuilder("x", "y").Build(text.c_str()));
      break;
    case 3:
      ExerciseParametrized<IConstant>(text.c_str());
      break;
    case 4:
      ExerciseParametrized<IFunction>(text.c_str(), "x");
      break;
    default:
      ExerciseParametrized<IBinaryFunction>(text.c_str(), "x", "y");
      break;
  }
  return 0;
}
