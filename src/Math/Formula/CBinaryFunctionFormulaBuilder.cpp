/*
 * Turns a parsed formula tree into a tree of two-variable function objects. Build and BuildNode
 * hand this builder to the shared FormulaBuildSteps templates, and the hooks below supply what is
 * particular to surfaces: leaves, one-argument compositions and two-argument calls. A composition
 * goes back through BuildNode for its argument, so nesting is handled by recursion. Null means
 * failure, and the hooks free what they hold before returning it.
 */
#include "Math/Formula/CBinaryFunctionFormulaBuilder.h"

#include <cstring>
#include <memory>

#include "Math/CFunctionsComposition.h"
#include "Math/Formula/FormulaBuildSteps.h"

using namespace Vexa::Math;

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(const char* firstVariableName,
                                                             const char* secondVariableName)
    : m_firstVariableName(firstVariableName ? firstVariableName : "x"),
      m_secondVariableName(secondVariableName ? secondVariableName : "y") {}

IBinaryFunction* CBinaryFunctionFormulaBuilder::Build(const char* text) {
  return FormulaBuildSteps::Build<IBinaryFunction>(*this, text);
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildNode(const FormulaNode* node) {
  return FormulaBuildSteps::BuildNode<IBinaryFunction>(*this, node);
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildIdentifier(const FormulaNode* node) {
  const char* name = FormulaBuildSteps::GetIdentifierName(node);
  if (!name) return nullptr;
  if (std::strcmp(name, FormulaNames::kPiName) == 0) return new CConstantBinaryFunction(FormulaNames::kPi);
  // Cloned because the result belongs to the caller. Testing this name before the second lets it
  // win when both are equal.
  if (m_firstVariableName.IsEqual(name)) return GetXFunction().Clone();
  if (m_secondVariableName.IsEqual(name)) return GetYFunction().Clone();
  return nullptr;
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildComposition(const FormulaNode* node, IFunction* outer) {
  // Holds outer from the start, so each early return deletes it.
  std::unique_ptr<IFunction> outerHolder(outer);
  if (!outer || FormulaTree::GetChildCount(node) != 1) return nullptr;
  std::unique_ptr<IBinaryFunction> inner(BuildNode(FormulaTree::GetChild(node, 0)));
  if (!inner) return nullptr;
  IBinaryFunction* result = new CBinaryFunctionComposition(1, outer, inner.get());
  // Released only once the composition exists: if new throws, the holders still free both parts.
  outerHolder.release();
  inner.release();
  return result;
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildBinaryCall(const FormulaNode* node) {
  // Counted before combine is created, so this exit has nothing to free.
  if (FormulaTree::GetChildCount(node) != 2) return nullptr;
  IBinaryFunction* combine = FormulaNames::CreateBinaryFunction(FormulaTree::GetText(node));
  if (!combine) return nullptr;
  return BuildOperatorCombination(node, *this, combine);
}

IBinaryFunction* BuildOperatorCombination(const FormulaNode* node, CBinaryFunctionFormulaBuilder& builder,
                                          IBinaryFunction* combine) {
  // Ownership of combine moves on here, so callers must not touch it afterwards.
  return FormulaBuildSteps::Combine<IBinaryFunction>(node, builder, combine);
}
