#pragma once

// The steps the three formula builders share, written once over the kind I
// of function they build. Only the builders' sources include this.

#include <cstring>
#include <memory>
#include <vector>

#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/Formula/CConstantFormulaBuilder.h"
#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/TLocalFormulaBuilder.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Math/SharedFunctions.h"
#include "Math/TNFunctionsCombination.h"

namespace Vexa::Math::FormulaBuildSteps {

template <class I>
struct TKind;

// Compose(outer, inner) is outer applied to inner, as the builders'
// BuildComposition makes it; both are taken over.
template <>
struct TKind<IConstant> {
  using Constant = CConstant;
  using Combination = CConstantsCombination;
  static IConstant* Compose(IFunction* outer, IConstant* inner) {
    return new CConstantComposition(outer, inner);
  }
};

template <>
struct TKind<IFunction> {
  using Constant = CConstantFunction;
  using Combination = CFunctionsCombination;
  static IFunction* Compose(IFunction* outer, IFunction* inner) {
    auto composition = std::make_unique<CFunctionsComposition>(2, 1);
    composition->SetFunction(0, inner);
    composition->SetFunction(1, outer);
    return composition.release();
  }
};

template <>
struct TKind<IBinaryFunction> {
  using Constant = CConstantBinaryFunction;
  using Combination = CBinaryFunctionsCombination;
  static IBinaryFunction* Compose(IFunction* outer, IBinaryFunction* inner) {
    return new CBinaryFunctionComposition(1, outer, inner);
  }
};

// The subtrees of one parse that hold nothing but literals, "pi", operators
// and calls of the library's functions (which have no state and no side
// effects): they are worked out once while building, with the same function
// objects that would otherwise compute them at every evaluation, so the
// folded value is the bits the tree would give. Variables, parameters and
// placeholders (unknown names, library names with the wrong argument count)
// are never constant. Found in one pass after the parse, with an explicit
// stack, however deep the tree is.
class CConstantSubtrees {
 public:
  explicit CConstantSubtrees(const FormulaNode* root);
  bool IsConstant(const FormulaNode* node) const;

 private:
  std::vector<const FormulaNode*> m_constant;  // sorted
};

// Whether the stored record of what the tree builds would nest deeper than
// kMaxFormulaTreeDepth levels: one level per node of the folded tree, except
// that a chain long enough to be stored flat (kFlatCombinationSpine links
// that are not folded) costs two levels in all, plus what its operands cost.
bool RecordTooDeep(const FormulaNode* root, const CConstantSubtrees& constants);

// The subtrees of the build running on this thread; null while none runs or
// while a folded subtree is being worked out.
const CConstantSubtrees* GetFolding();
void SetFolding(const CConstantSubtrees* subtrees);

// A literal exponent of exactly 2: x ^ 2 becomes x * x, the same value as the
// power (the double square of a float is exact), without a call to pow.
bool IsLiteralTwo(const FormulaNode* node);

// An INTEGER or FLOAT literal read in the classic locale, whatever locale the
// host gave the process; false when the text does not start with a number.
bool ReadNumber(const char* text, float& value);

// Parses the text (in the builder's parse context, if it has one) and builds
// its tree; null for a null text, an invalid formula or any exception on the
// way (memory exhausted, for one).
template <class I, class TBuilder>
I* Build(TBuilder& builder, const char* text) {
  if (!text) return nullptr;
  const CConstantSubtrees* outer = GetFolding();
  try {
    const CFormulaParse parse(text, builder.GetParseContext());
    if (!parse.IsValid()) return nullptr;
    const CConstantSubtrees constants(parse.GetRoot());
    if (RecordTooDeep(parse.GetRoot(), constants)) return nullptr;
    SetFolding(&constants);
    I* result = builder.BuildNode(parse.GetRoot());
    SetFolding(outer);
    return result;
  } catch (...) {
    SetFolding(outer);
    return nullptr;
  }
}

// A constant subtree as one constant of kind I; null when it does not build.
template <class I>
I* Fold(const FormulaNode* node) {
  const CConstantSubtrees* folding = GetFolding();
  SetFolding(nullptr);
  CConstantFormulaBuilder plain;
  std::unique_ptr<IConstant> constant;
  try {
    constant.reset(plain.BuildNode(node));
  } catch (...) {
    SetFolding(folding);
    throw;
  }
  SetFolding(folding);
  return constant ? new typename TKind<I>::Constant(constant->GetValue()) : nullptr;
}

// base ^ 2 as the library's square of base.
template <class I, class TBuilder>
I* BuildSquare(const FormulaNode* node, TBuilder& builder) {
  std::unique_ptr<I> base(builder.BuildNode(FormulaTree::GetChild(node, 0)));
  if (!base) return nullptr;
  std::unique_ptr<IFunction> square(GetSquareFunction().Clone());
  I* result = TKind<I>::Compose(square.get(), base.get());
  square.release();
  base.release();
  return result;
}

// combineFunction(child 0, child 1) as a combination of kind I owning all
// three; takes combine over. Child 0 is built first.
template <class I, class TBuilder>
I* Combine(const FormulaNode* node, TBuilder& builder, IBinaryFunction* combine) {
  std::unique_ptr<IBinaryFunction> combineHolder(combine);
  if (!combine || FormulaTree::GetChildCount(node) != 2) return nullptr;
  std::unique_ptr<I> left(builder.BuildNode(FormulaTree::GetChild(node, 0)));
  if (!left) return nullptr;
  std::unique_ptr<I> right(builder.BuildNode(FormulaTree::GetChild(node, 1)));
  if (!right) return nullptr;
  I* result = new typename TKind<I>::Combination(left.get(), right.get(), combine, 1);
  left.release();
  right.release();
  combineHolder.release();
  return result;
}

// The surface a chain operator combines its operands with.
IBinaryFunction* CreateChainOperator(const FormulaNode* node);

// A chain of binary operators, built along its left spine in a loop: the
// left end first, then each operator with its right operand in order, so
// that the stack grows with the nesting of the formula, not with its length.
// The result nests as a recursive build would make it, combination over
// combination, so its value is bit for bit the same.
template <class I, class TBuilder>
I* BuildChain(TBuilder& builder, const FormulaNode* node) {
  const CConstantSubtrees* folding = GetFolding();
  std::vector<const FormulaNode*> spine;
  const FormulaNode* end = node;
  do {
    spine.push_back(end);
    end = FormulaTree::GetChild(end, 0);
  } while (FormulaTree::IsChainOperator(end) && !(folding && folding->IsConstant(end)));
  std::unique_ptr<I> built(builder.BuildNode(end));
  for (auto step = spine.rbegin(); built && step != spine.rend(); ++step) {
    std::unique_ptr<IBinaryFunction> combine(CreateChainOperator(*step));
    std::unique_ptr<I> operand(builder.BuildNode(FormulaTree::GetChild(*step, 1)));
    if (!combine || !operand) return nullptr;
    I* made = new typename TKind<I>::Combination(built.get(), operand.get(), combine.get(), 1);
    built.release();
    operand.release();
    combine.release();
    built.reset(made);
  }
  return built.release();
}

// The node operation: dispatch on the node kind.
template <class I, class TBuilder>
I* BuildNode(TBuilder& builder, const FormulaNode* node) {
  using Constant = typename TKind<I>::Constant;
  const CConstantSubtrees* folding = GetFolding();
  if (folding && FormulaTree::GetChildCount(node) > 0 && folding->IsConstant(node)) return Fold<I>(node);
  if (FormulaTree::IsChainOperator(node)) return BuildChain<I>(builder, node);
  switch (static_cast<EFormulaToken>(FormulaTree::GetKind(node))) {
    case EFormulaToken::Param:
      return builder.BuildIdentifier(node);
    case EFormulaToken::Negate:
      return builder.BuildComposition(node, GetNegateFunction().Clone());
    case EFormulaToken::Not:
      return builder.BuildComposition(node, GetNotFunction().Clone());
    case EFormulaToken::Pow:
      if (FormulaTree::GetChildCount(node) == 2 && IsLiteralTwo(FormulaTree::GetChild(node, 1)))
        return BuildSquare<I>(node, builder);
      return Combine<I>(node, builder, GetPowerFunction().Clone());
    case EFormulaToken::Integer:
    case EFormulaToken::Float: {
      float value = 0.f;
      if (!ReadNumber(FormulaTree::GetText(node), value)) return nullptr;
      return new Constant(value);
    }
    case EFormulaToken::Boolean: {
      const char* text = FormulaTree::GetText(node);
      if (!text) return nullptr;
      if (std::strcmp(text, "true") == 0) return new Constant(1.f);
      if (std::strcmp(text, "false") == 0) return new Constant(0.f);
      return nullptr;
    }
    case EFormulaToken::Ident:
      return BuildFunctionCall<I>(node, builder);
    default:
      // MOD, strings and dates parse but mean nothing here.
      return nullptr;
  }
}

// The name of a PARAM node: its only child's text; null when the node is not
// shaped so or the name is empty.
inline const char* GetIdentifierName(const FormulaNode* node) {
  if (FormulaTree::GetChildCount(node) != 1) return nullptr;
  const char* name = FormulaTree::GetText(FormulaTree::GetChild(node, 0));
  return name && *name ? name : nullptr;
}

}  // namespace Vexa::Math::FormulaBuildSteps
