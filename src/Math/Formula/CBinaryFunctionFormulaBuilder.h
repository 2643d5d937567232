#pragma once

#include "Core/CCharString.h"
#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/TLocalFormulaBuilder.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

// Builds a surface of two variables from a formula: «x * y + 0.5». Build
// gives a new IBinaryFunction owned by the caller, or null on the failures
// listed for CConstantFormulaBuilder or a name that is neither "pi" nor one
// of the variables.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Vexa::Math::IBinaryFunction> {
 public:
  // Null names mean "x" and "y". When both names are equal the name always
  // means the first variable.
  explicit CBinaryFunctionFormulaBuilder(const char* firstVariableName = "x",
                                         const char* secondVariableName = "y");

  Vexa::Math::IBinaryFunction* Build(const char* text);
  Vexa::Math::IBinaryFunction* BuildNode(const Vexa::Math::FormulaNode* node);

  // "pi" (tried first), then the first variable, then the second.
  Vexa::Math::IBinaryFunction* BuildIdentifier(const Vexa::Math::FormulaNode* node) override;
  Vexa::Math::IBinaryFunction* BuildComposition(const Vexa::Math::FormulaNode* node,
                                                Vexa::Math::IFunction* outer) override;
  Vexa::Math::IBinaryFunction* BuildBinaryCall(const Vexa::Math::FormulaNode* node) override;

  const Vexa::Core::CCharString& GetFirstVariableName() const { return m_firstVariableName; }
  const Vexa::Core::CCharString& GetSecondVariableName() const { return m_secondVariableName; }

 private:
  Vexa::Core::CCharString m_firstVariableName;
  Vexa::Core::CCharString m_secondVariableName;
};

Vexa::Math::IBinaryFunction* BuildOperatorCombination(const Vexa::Math::FormulaNode* node,
                                                      CBinaryFunctionFormulaBuilder& builder,
                                                      Vexa::Math::IBinaryFunction* combine);
