/*
 * Builds a tree of constant objects from a formula without variables, with the same division of
 * work as the two-variable builder: shared templates do the general steps and call back into the
 * hooks here. With no variables to resolve, the only named leaf is pi.
 */
#include "Math/Formula/CConstantFormulaBuilder.h"

#include <cstring>
#include <memory>

#include "Math/CFunctionsComposition.h"
#include "Math/Formula/FormulaBuildSteps.h"

using namespace Vexa::Math;

IConstant* CConstantFormulaBuilder::Build(const char* text) {
  return FormulaBuildSteps::Build<IConstant>(*this, text);
}

IConstant* CConstantFormulaBuilder::BuildNode(const FormulaNode* node) {
  return FormulaBuildSteps::BuildNode<IConstant>(*this, node);
}

IConstant* CConstantFormulaBuilder::BuildIdentifier(const FormulaNode* node) {
  const char* name = FormulaBuildSteps::GetIdentifierName(node);
  // The null test must come first, since strcmp needs a valid string.
  if (name && std::strcmp(name, FormulaNames::kPiName) == 0) return new CConstant(FormulaNames::kPi);
  return nullptr;
}

IConstant* CConstantFormulaBuilder::BuildComposition(const FormulaNode* node, IFunction* outer) {
  std::unique_ptr<IFunction> outerHolder(outer);
  if (!outer || FormulaTree::GetChildCount(node) != 1) return nullptr;
  // For f(2 * pi), child 0 is the product, built completely before f is wrapped around it.
  std::unique_ptr<IConstant> inner(BuildNode(FormulaTree::GetChild(node, 0)));
  if (!inner) return nullptr;
  IConstant* result = new CConstantComposition(outer, inner.get());
  // From here the composition owns both parts; keeping the holders would delete them twice.
  outerHolder.release();
  inner.release();
  return result;
}

IConstant* CConstantFormulaBuilder::BuildBinaryCall(const FormulaNode* node) {
  if (FormulaTree::GetChildCount(node) != 2) return nullptr;
  IBinaryFunction* combine = FormulaNames::CreateBinaryFunction(FormulaTree::GetText(node));
  if (!combine) return nullptr;
  // Passes combine over for good, even when building an argument fails.
  return BuildOperatorCombination(node, *this, combine);
}

IConstant* BuildOperatorCombination(const FormulaNode* node, CConstantFormulaBuilder& builder,
                                    IBinaryFunction* combine) {
  return FormulaBuildSteps::Combine<IConstant>(node, builder, combine);
}

IConstant* CreateConstantFromFormula(const char* text) {
  // The builder lasts only for this call, while the returned constant is the caller's to delete.
  CConstantFormulaBuilder builder;
  return builder.Build(text);
}
