#pragma once

#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/FormulaNames.h"
#include "Math/IFunction.h"

// The base of the formula builders of kind I (IConstant, IFunction or
// IBinaryFunction). A builder walks a parse tree and turns each node into a
// new function object of kind I; these four hooks are where the walk can be
// changed (the parametrized builders turn unknown names into placeholders).
// Every hook returns a new object owned by the caller, or null when the node
// cannot be built. Builders live on the stack and are never deleted through
// this base.
template <class I>
class TLocalFormulaBuilder {
 public:
  // The parse objects the builds lex and parse in (null, the default: each
  // build makes its own); not owned, it must outlive the builds.
  void SetParseContext(Vexa::Math::CFormulaParseContext* context) { m_pParseContext = context; }
  Vexa::Math::CFormulaParseContext* GetParseContext() const { return m_pParseContext; }

  // A PARAM node: "pi" or a variable.
  virtual I* BuildIdentifier(const Vexa::Math::FormulaNode* node) = 0;
  // outer applied to the node's only child; takes outer over (deleted on failure).
  virtual I* BuildComposition(const Vexa::Math::FormulaNode* node, Vexa::Math::IFunction* outer) = 0;
  // A call with one argument to a library curve (exp, sin, sqrt...).
  virtual I* BuildUnaryCall(const Vexa::Math::FormulaNode* node);
  // A call with two arguments (min, max).
  virtual I* BuildBinaryCall(const Vexa::Math::FormulaNode* node) = 0;

 protected:
  TLocalFormulaBuilder() = default;
  ~TLocalFormulaBuilder() = default;

 private:
  Vexa::Math::CFormulaParseContext* m_pParseContext = nullptr;
};

template <class I>
I* TLocalFormulaBuilder<I>::BuildUnaryCall(const Vexa::Math::FormulaNode* node) {
  if (Vexa::Math::FormulaTree::GetChildCount(node) != 1) return nullptr;
  Vexa::Math::IFunction* outer =
      Vexa::Math::FormulaNames::CreateUnaryFunction(Vexa::Math::FormulaTree::GetText(node));
  if (!outer) return nullptr;
  return BuildComposition(node, outer);
}

// A call node: one argument goes to hook 3, two to hook 4; no other count
// means anything.
template <class I>
I* BuildFunctionCall(const Vexa::Math::FormulaNode* node, TLocalFormulaBuilder<I>& builder) {
  switch (Vexa::Math::FormulaTree::GetChildCount(node)) {
    case 1:
      return builder.BuildUnaryCall(node);
    case 2:
      return builder.BuildBinaryCall(node);
    default:
      return nullptr;
  }
}
