/*
 * Turns formula text into an owned function object of one variable. Build and BuildNode pass the
 * builder itself to the shared templates, which parse, walk the tree and call back into it for
 * identifiers and for applying one function to another. A null from an operand makes the step
 * above it return null too, so a formula builds whole or not at all.
 */
#include "Math/Formula/CFunctionFormulaBuilder.h"

#include <cstring>
#include <memory>

#include "Math/CFunctionsComposition.h"
#include "Math/Formula/FormulaBuildSteps.h"

using namespace Vexa::Math;

CFunctionFormulaBuilder::CFunctionFormulaBuilder(const char* variableName)
    : m_variableName(variableName), m_hasVariable(variableName != nullptr) {}

IFunction* CFunctionFormulaBuilder::Build(const char* text) {
  return FormulaBuildSteps::Build<IFunction>(*this, text);
}

IFunction* CFunctionFormulaBuilder::BuildNode(const FormulaNode* node) {
  return FormulaBuildSteps::BuildNode<IFunction>(*this, node);
}

IFunction* CFunctionFormulaBuilder::BuildIdentifier(const FormulaNode* node) {
  const char* name = FormulaBuildSteps::GetIdentifierName(node);
  if (!name) return nullptr;
  if (std::strcmp(name, FormulaNames::kPiName) == 0) return new CConstantFunction(FormulaNames::kPi);
  // GetIdentifierName refuses empty names, so an empty variable name never matches. The shared
  // identity object is cloned because the caller owns the result.
  if (m_hasVariable && m_variableName.IsEqual(name)) return GetIdentityFunction().Clone();
  return nullptr;
}

IFunction* CFunctionFormulaBuilder::BuildComposition(const FormulaNode* node, IFunction* outer) {
  // Taken over at once, so that the early returns free it. For sin(x), slot 0 gets the identity
  // and slot 1 the sine.
  std::unique_ptr<IFunction> outerHolder(outer);
  if (!outer || FormulaTree::GetChildCount(node) != 1) return nullptr;
  std::unique_ptr<IFunction> inner(BuildNode(FormulaTree::GetChild(node, 0)));
  if (!inner) return nullptr;
  // Members in application order: inner first, then outer.
  auto composition = std::make_unique<CFunctionsComposition>(2, 1);
  composition->SetFunction(0, inner.release());
  composition->SetFunction(1, outerHolder.release());
  return composition.release();
}

IFunction* CFunctionFormulaBuilder::BuildBinaryCall(const FormulaNode* node) {
  if (FormulaTree::GetChildCount(node) != 2) return nullptr;
  IBinaryFunction* combine = FormulaNames::CreateBinaryFunction(FormulaTree::GetText(node));
  if (!combine) return nullptr;
  // Combine takes the operator over and frees it when either operand fails to build.
  return BuildOperatorCombination(node, *this, combine);
}

IFunction* BuildOperatorCombination(const FormulaNode* node, CFunctionFormulaBuilder& builder,
                                    IBinaryFunction* combine) {
  return FormulaBuildSteps::Combine<IFunction>(node, builder, combine);
}

IFunction* CreateFunctionFromFormula(const char* text, const char* variableName,
                                     CFormulaParseContext* context) {
  CFunctionFormulaBuilder builder(variableName);
  // Must come before Build, which reads the context when it makes the parse.
  builder.SetParseContext(context);
  return builder.Build(text);
}
