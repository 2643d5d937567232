/*
 * Builds formulas ahead of the parse and hands them out later, so that one text is not built
 * twice. PreBuild picks a builder by kind, files the result under a key of text and variable, and
 * exposes the names the formula uses. The Take methods remove a kept formula with the same key or
 * build a new one. Both paths parse in the shared m_context. Most of the helper code translates
 * names, because exposure must read as if the element's variable had been "x".
 */
#include "SkinEngine/CModelFormulaStore.h"

#include <cstring>
#include <utility>
#include <vector>

#include "Containers/TIIterator.h"
#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"

namespace Vexa::SkinEngine {

namespace {

constexpr char kDefaultVariable[] = "x";

// The zero character cannot occur inside either C string, so two different pairs never give one
// key: "ab" with "c" stays apart from "a" with "bc". A null variable gives the same key as "x".
std::string KeyOf(const char* text, const char* variable) {
  std::string key(text ? text : "");
  key += '\0';
  key += variable ? variable : kDefaultVariable;
  return key;
}

// A builder that notes whether a value (never a call) of the given name was
// used, so that the names of a build with one variable can be told as a
// build with another would give them.
template <class TBuilder>
class TValueSpotter : public TBuilder {
 public:
  using Built = decltype(std::declval<TBuilder&>().BuildNode(nullptr));

  // The first argument is only the name to watch for; the rest go to the builder's own
  // constructor.
  template <class... TArgs>
  explicit TValueSpotter(const char* spotted, TArgs... args) : TBuilder(args...), m_spotted(spotted) {}

  // Only takes note of the name and then lets the base build the node, so the resulting formula is
  // the same as without the spotter.
  Built BuildIdentifier(const Math::FormulaNode* node) override {
    // A single child is a bare name, thus a value; a call has further children and is not counted.
    if (Math::FormulaTree::GetChildCount(node) == 1) {
      const char* name = Math::FormulaTree::GetText(Math::FormulaTree::GetChild(node, 0));
      if (name && m_spotted == name) m_seen = true;
    }
    return TBuilder::BuildIdentifier(node);
  }

  bool IsSeen() const { return m_seen; }

 private:
  std::string m_spotted;
  bool m_seen = false;
};

// Takes ownership of the iterator, which may be null. A null skipped name filters nothing.
void ExposeNames(Containers::TIConstValueIterator<const char*>* iterator, ISkinModelExposure& exposure,
                 const char* skipped) {
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(iterator);
  if (!names) return;
  for (names->GoToFirst(); !names->IsEnd(); names->Next()) {
    const char* name = names->GetCurrent();
    if (!skipped || std::strcmp(name, skipped) != 0) exposure.Expose(name);
  }
}

// The names a formula built with variable names (the first one given) as a
// build with "x" in its place would record them: that build has a value
// "x" as its variable and a value of the other name as a parameter.
// variables lists the build's variables; the first is the element's.
template <class I>
void ExposeAsWithX(const Math::TIParametrizedFunction<I>& formula, ISkinModelExposure* exposure,
                   const std::vector<std::string>& variables, bool firstSeen) {
  if (!exposure) return;
  const std::string& own = variables.front();
  const bool otherThanX = own != kDefaultVariable;
  // Take "t*x" built with the variable "t": "x" was recorded as a parameter and "t" was not. With
  // "x" as the variable it is the other way round, so "x" is skipped here and "t" is exposed
  // below.
  ExposeNames(formula.GetConstantParameterNames(), *exposure, otherThanX ? kDefaultVariable : nullptr);
  if (otherThanX && firstSeen) {
    // Still a variable with "x" in its place (a surface's "y"), or "pi": no name.
    bool variable = own == Math::FormulaNames::kPiName;
    // A surface built with the variable "y" has the list "y", "y", so the match at index 1 keeps
    // "y" from being exposed.
    for (size_t i = 1; i < variables.size(); ++i) variable = variable || variables[i] == own;
    if (!variable) exposure->Expose(own.c_str());
  }
  // Function names are passed on unfiltered, since the variable is a value and never replaces a
  // call of the same name.
  ExposeNames(formula.GetFunctionParameterNames(), *exposure, nullptr);
  ExposeNames(formula.GetBinaryFunctionParameterNames(), *exposure, nullptr);
}

template <class I, class TKept>
bool Keep(TKept& kept, const std::string& key, Math::TIParametrizedFunction<I>* formula) {
  if (!formula) return false;
  // Appends, so a text that is pre-built twice is kept twice and can be taken twice.
  kept[key].emplace_back(formula);
  return true;
}

}  // namespace

CModelFormulaStore::CModelFormulaStore() = default;

CModelFormulaStore::~CModelFormulaStore() = default;

bool CModelFormulaStore::PreBuild(EKind kind, const char* text, const char* variable,
                                  ISkinModelExposure* exposure) {
  switch (kind) {
    case EKind::kParam:
      return PreBuildParam(text, exposure);
    case EKind::kCurve:
      return PreBuildFunction<CParametrizedFunctionFormulaBuilder>(m_curves, text, variable, nullptr,
                                                                   exposure);
    case EKind::kSurface:
      return PreBuildFunction<CParametrizedBinaryFunctionFormulaBuilder>(m_surfaces, text, variable, "y",
                                                                         exposure);
  }
  return false;
}

bool CModelFormulaStore::PreBuildParam(const char* text, ISkinModelExposure* exposure) {
  if (!text) return false;
  Formula<Math::IConstant>* formula = CreateFormulaConstant(text, &m_context);
  if (!formula) return false;
  // The store owns the formula from here on; the reference used on the next line stays valid
  // because the formula is kept.
  Keep<Math::IConstant>(m_params, KeyOf(text, nullptr), formula);
  // With "x" as the own variable no name is skipped, so a value "x" recorded in a parameter's text
  // is exposed like any other.
  ExposeAsWithX(*formula, exposure, {kDefaultVariable}, false);
  return true;
}

template <class TBuilder, class I>
bool CModelFormulaStore::PreBuildFunction(Kept<I>& kept, const char* text, const char* variable,
                                          const char* other, ISkinModelExposure* exposure) {
  if (!text) return false;
  const std::string own(variable ? variable : kDefaultVariable);
  // The name is given twice: once to be spotted, once as the builder's variable.
  TValueSpotter<TBuilder> builder(own.c_str(), own.c_str());
  // Must come before Build, which parses the text in this context.
  builder.SetParseContext(&m_context);
  Formula<I>* formula = builder.Build(text);
  if (!formula) return false;
  Keep<I>(kept, KeyOf(text, variable), formula);
  std::vector<std::string> variables{own};
  if (other) variables.push_back(other);
  ExposeAsWithX(*formula, exposure, variables, builder.IsSeen());
  return true;
}

template <class I>
CModelFormulaStore::Formula<I>* CModelFormulaStore::Take(Kept<I>& kept, const std::string& key) {
  auto found = kept.find(key);
  if (found == kept.end()) return nullptr;
  // A key in the map has at least one formula, so front is valid. The erase below keeps that rule
  // by dropping a key with its last formula.
  Formula<I>* formula = found->second.front().release();
  found->second.pop_front();
  if (found->second.empty()) kept.erase(found);
  return formula;
}

CModelFormulaStore::Formula<Math::IConstant>* CModelFormulaStore::TakeParam(const char* text) {
  if (Formula<Math::IConstant>* kept = Take(m_params, KeyOf(text, nullptr))) return kept;
  return CreateFormulaConstant(text, &m_context);
}

CModelFormulaStore::Formula<Math::IFunction>* CModelFormulaStore::TakeCurve(const char* text,
                                                                            const char* variable) {
  if (Formula<Math::IFunction>* kept = Take(m_curves, KeyOf(text, variable))) return kept;
  // Uses the same default as KeyOf, so a kept formula and a fresh one have the same variable.
  return CreateFormulaCurve(text, variable ? variable : kDefaultVariable, &m_context);
}

CModelFormulaStore::Formula<Math::IBinaryFunction>* CModelFormulaStore::TakeSurface(const char* text,
                                                                                    const char* variable) {
  if (Formula<Math::IBinaryFunction>* kept = Take(m_surfaces, KeyOf(text, variable))) return kept;
  return CreateFormulaSurface(text, variable ? variable : kDefaultVariable, &m_context);
}

void CModelFormulaStore::Clear() {
  // Formulas go before the context they were parsed in; the member order gives the destructor the
  // same sequence. Formulas already taken belong to their callers and are not touched.
  m_params.clear();
  m_curves.clear();
  m_surfaces.clear();
  m_context.Release();
}

}  // namespace Vexa::SkinEngine
