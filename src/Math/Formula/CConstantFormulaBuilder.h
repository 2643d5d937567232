#pragma once

#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/TLocalFormulaBuilder.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"

// Builds a constant from a formula without variables: «2 * pi», «3 = 3».
// Build gives a new IConstant owned by the caller, or null when the text is
// null, has a lexical or syntax error, is nested too deeply, or uses a name,
// an operator («%») or a literal (strings, dates) that means nothing here.
// Nothing is kept of the text: the result is a tree of function objects.
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Vexa::Math::IConstant> {
 public:
  Vexa::Math::IConstant* Build(const char* text);
  // Calls the hooks through the virtual table, so a derived builder's hooks
  // take part in the walk.
  Vexa::Math::IConstant* BuildNode(const Vexa::Math::FormulaNode* node);

  // "pi"; every other name gives null.
  Vexa::Math::IConstant* BuildIdentifier(const Vexa::Math::FormulaNode* node) override;
  Vexa::Math::IConstant* BuildComposition(const Vexa::Math::FormulaNode* node,
                                          Vexa::Math::IFunction* outer) override;
  // min and max.
  Vexa::Math::IConstant* BuildBinaryCall(const Vexa::Math::FormulaNode* node) override;
};

// combine(child 0, child 1) as a constants combination owning all three;
// takes combine over (deleted on failure).
Vexa::Math::IConstant* BuildOperatorCombination(const Vexa::Math::FormulaNode* node,
                                                CConstantFormulaBuilder& builder,
                                                Vexa::Math::IBinaryFunction* combine);

// A constant built by a CConstantFormulaBuilder, or null.
Vexa::Math::IConstant* CreateConstantFromFormula(const char* text);
