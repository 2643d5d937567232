#pragma once

#include <memory>

#include "Math/CFunctionProxy.h"
#include "Math/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Math/Formula/CConstantFormulaBuilder.h"
#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/Formula/FormulaNames.h"
#include "Math/Formula/TIParametrizedFunction.h"
#include "Math/Formula/TParametrizedFunction.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"

// The plain builder a parametrized builder of kind I extends.
template <class I>
struct TPlainFormulaBuilder;
template <>
struct TPlainFormulaBuilder<Vexa::Math::IConstant> {
  using Type = CConstantFormulaBuilder;
};
template <>
struct TPlainFormulaBuilder<Vexa::Math::IFunction> {
  using Type = CFunctionFormulaBuilder;
};
template <>
struct TPlainFormulaBuilder<Vexa::Math::IBinaryFunction> {
  using Type = CBinaryFunctionFormulaBuilder;
};

// A formula builder that accepts names it does not know: where the plain
// builder gives up, it makes a placeholder and records it by name in the
// parametrized function being filled.
//   an unknown value          -> a constant 0, set by SetConstantParameter
//   an unknown one-arg call   -> a curve proxy (identity until set)
//   an unknown two-arg call   -> a surface proxy (average until set)
// Every use of a name gets its own placeholder; they are set together.
template <class I>
class TParametrizedFunctionFormulaBuilder : public TPlainFormulaBuilder<I>::Type {
  using Base = typename TPlainFormulaBuilder<I>::Type;

 public:
  // The plain builder's arguments (the variable names).
  template <class... TArgs>
  explicit TParametrizedFunctionFormulaBuilder(TArgs... args) : Base(args...) {}

  // A new parametrized function owned by the caller, or null when the
  // formula is invalid.
  Vexa::Math::TIParametrizedFunction<I>* Build(const char* text) {
    try {
      auto target = std::make_unique<TParametrizedFunction<I>>();
      m_pTarget = target.get();
      I* root = Base::Build(text);
      m_pTarget = nullptr;
      if (!root) return nullptr;
      target->SetFunction(root);
      return target.release();
    } catch (...) {
      m_pTarget = nullptr;
      return nullptr;
    }
  }

  I* BuildIdentifier(const Vexa::Math::FormulaNode* node) override {
    if (I* known = Base::BuildIdentifier(node)) return known;
    if (Vexa::Math::FormulaTree::GetChildCount(node) != 1 || !m_pTarget) return nullptr;
    const char* name = Vexa::Math::FormulaTree::GetText(Vexa::Math::FormulaTree::GetChild(node, 0));
    if (!name || !*name) return nullptr;
    auto constant = std::make_unique<typename TParametrizedFunction<I>::Constant>(0.f);
    m_pTarget->AddConstantParameter(name, constant.get());
    return constant.release();
  }

  I* BuildUnaryCall(const Vexa::Math::FormulaNode* node) override {
    const char* name = Vexa::Math::FormulaTree::GetText(node);
    // A library name never becomes a placeholder; building it a second time
    // as one would also double the work at every nesting level.
    if (Vexa::Math::FormulaNames::IsUnaryFunctionName(name)) return Base::BuildUnaryCall(node);
    if (Vexa::Math::FormulaTree::GetChildCount(node) != 1 || !name || !*name || !m_pTarget) return nullptr;
    auto proxy = std::make_unique<Vexa::Math::CFunctionProxy>();
    m_pTarget->AddFunctionParameter(name, proxy.get());
    return this->BuildComposition(node, proxy.release());
  }

  I* BuildBinaryCall(const Vexa::Math::FormulaNode* node) override {
    const char* name = Vexa::Math::FormulaTree::GetText(node);
    if (Vexa::Math::FormulaNames::IsBinaryFunctionName(name)) return Base::BuildBinaryCall(node);
    if (Vexa::Math::FormulaTree::GetChildCount(node) != 2 || !name || !*name || !m_pTarget) return nullptr;
    auto proxy = std::make_unique<Vexa::Math::CBinaryFunctionProxy>();
    m_pTarget->AddBinaryFunctionParameter(name, proxy.get());
    return BuildOperatorCombination(node, *this, proxy.release());
  }

 protected:
  TParametrizedFunction<I>* m_pTarget = nullptr;  // being filled, not owned
};

// A parametrized curve of the named variable.
class CParametrizedFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Vexa::Math::IFunction> {
 public:
  explicit CParametrizedFunctionFormulaBuilder(const char* variableName = "x")
      : TParametrizedFunctionFormulaBuilder<Vexa::Math::IFunction>(variableName) {}
};

// A parametrized surface whose first variable takes the given name; the
// second is "y".
class CParametrizedBinaryFunctionFormulaBuilder
    : public TParametrizedFunctionFormulaBuilder<Vexa::Math::IBinaryFunction> {
 public:
  explicit CParametrizedBinaryFunctionFormulaBuilder(const char* firstVariableName = "x")
      : TParametrizedFunctionFormulaBuilder<Vexa::Math::IBinaryFunction>(firstVariableName, "y") {}
};

// Entry points of the skin's formula objects; null for an invalid formula.
// A context (null: none) is where the parse runs, as the builders'
// SetParseContext says.
Vexa::Math::TIParametrizedFunction<Vexa::Math::IFunction>* CreateFormulaCurve(
    const char* text, const char* variableName, Vexa::Math::CFormulaParseContext* context = nullptr);
Vexa::Math::TIParametrizedFunction<Vexa::Math::IBinaryFunction>* CreateFormulaSurface(
    const char* text, const char* firstVariableName, Vexa::Math::CFormulaParseContext* context = nullptr);
Vexa::Math::TIParametrizedFunction<Vexa::Math::IConstant>* CreateFormulaConstant(
    const char* text, Vexa::Math::CFormulaParseContext* context = nullptr);
