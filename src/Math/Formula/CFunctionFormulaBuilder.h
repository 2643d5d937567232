#pragma once

#include "Core/CCharString.h"
#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/TLocalFormulaBuilder.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

// Builds a curve of one variable from a formula: «sin(x) * 0.5 + 0.5».
// Build gives a new IFunction owned by the caller, or null on the failures
// listed for CConstantFormulaBuilder or a name that is neither "pi" nor the
// variable.
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Vexa::Math::IFunction> {
 public:
  // The variable's name. Null means no variable at all, so only formulas
  // without one build (a link element without a "variable" attribute); an
  // empty name is a variable that no identifier matches.
  explicit CFunctionFormulaBuilder(const char* variableName = "x");

  Vexa::Math::IFunction* Build(const char* text);
  Vexa::Math::IFunction* BuildNode(const Vexa::Math::FormulaNode* node);

  // "pi" (tried first), then the variable.
  Vexa::Math::IFunction* BuildIdentifier(const Vexa::Math::FormulaNode* node) override;
  Vexa::Math::IFunction* BuildComposition(const Vexa::Math::FormulaNode* node,
                                          Vexa::Math::IFunction* outer) override;
  Vexa::Math::IFunction* BuildBinaryCall(const Vexa::Math::FormulaNode* node) override;

  // Empty when there is no variable.
  const Vexa::Core::CCharString& GetVariableName() const { return m_variableName; }
  bool HasVariable() const { return m_hasVariable; }

 private:
  Vexa::Core::CCharString m_variableName;
  bool m_hasVariable;
};

Vexa::Math::IFunction* BuildOperatorCombination(const Vexa::Math::FormulaNode* node,
                                                CFunctionFormulaBuilder& builder,
                                                Vexa::Math::IBinaryFunction* combine);

// A curve of the named variable built by a CFunctionFormulaBuilder, or null;
// a null name builds only formulas without a variable. A context (null:
// none) is where the parse runs, as SetParseContext says.
Vexa::Math::IFunction* CreateFunctionFromFormula(const char* text, const char* variableName,
                                                 Vexa::Math::CFormulaParseContext* context = nullptr);
