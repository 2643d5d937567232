/*
 * Analyses a parsed formula before it is built and supplies the small conversions the building
 * templates need. Build first collects the constant subtrees, then uses them to check the nesting
 * of the stored record, and only then publishes them through a per-thread pointer that BuildNode
 * and BuildChain consult. The tree walks here keep their own stacks, so a long chain costs heap
 * memory and not thread stack.
 */
#include "Math/Formula/FormulaBuildSteps.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "Core/NumberText.h"

namespace Vexa::Math::FormulaBuildSteps {

namespace {

// Not owned: it points at an object on the stack of the running Build, which puts the previous
// pointer back before returning. Fold clears it for a while, otherwise working out a constant
// subtree would fold the same node again without end.
thread_local const CConstantSubtrees* t_folding = nullptr;

bool IsOperator(const FormulaNode* node, EFormulaToken kind, int children) {
  switch (kind) {
    case EFormulaToken::Negate:
    case EFormulaToken::Not:
      return children == 1;
    case EFormulaToken::Pow:
      return children == 2;
    default:
      return FormulaTree::IsChainOperator(node);
  }
}

// Whether the node would be constant once its children are.
bool CanBeConstant(const FormulaNode* node) {
  const auto kind = static_cast<EFormulaToken>(FormulaTree::GetKind(node));
  const int children = FormulaTree::GetChildCount(node);
  switch (kind) {
    case EFormulaToken::Integer:
    case EFormulaToken::Float:
    case EFormulaToken::Boolean:
      return children == 0;
    case EFormulaToken::Param: {
      const char* name = GetIdentifierName(node);
      return name && std::strcmp(name, FormulaNames::kPiName) == 0;
    }
    case EFormulaToken::Ident: {
      // A call carries its name in its own text, while a PARAM keeps it in a child. The argument
      // count must fit the name, so a unary name with two arguments is not constant.
      const char* name = FormulaTree::GetText(node);
      return (children == 1 && FormulaNames::IsUnaryFunctionName(name)) ||
             (children == 2 && FormulaNames::IsBinaryFunctionName(name));
    }
    default:
      return IsOperator(node, kind, children);
  }
}

}  // namespace

CConstantSubtrees::CConstantSubtrees(const FormulaNode* root) {
  if (!root) return;
  // Post-order: a node is decided after all its children.
  std::vector<std::pair<const FormulaNode*, int>> pending;
  // For (1 + 2) * x the literals push true and true, the sum pops both and pushes true, x pushes
  // false, and the product pops these two and pushes false.
  std::vector<bool> decided;  // the constness of finished children, a stack
  pending.emplace_back(root, 0);
  while (!pending.empty()) {
    auto& [node, next] = pending.back();
    const int count = FormulaTree::GetChildCount(node);
    if (next < count) {
      // The index advances before the push, because emplace_back may move the elements and leave
      // node and next dangling; the loop then binds them afresh.
      const FormulaNode* child = FormulaTree::GetChild(node, next++);
      pending.emplace_back(child, 0);
      continue;
    }
    bool constant = CanBeConstant(node);
    for (int i = 0; i < count; ++i) {
      constant = constant && decided.back();
      // Popped even once the result is false, so that the parent finds only its own children's
      // results on top.
      decided.pop_back();
    }
    if (constant) m_constant.push_back(node);
    decided.push_back(constant);
    pending.pop_back();
  }
  // Ordered by address for the binary search in IsConstant, which therefore matches a particular
  // node and not equal text.
  std::sort(m_constant.begin(), m_constant.end());
}

bool CConstantSubtrees::IsConstant(const FormulaNode* node) const {
  return std::binary_search(m_constant.begin(), m_constant.end(), node);
}

bool RecordTooDeep(const FormulaNode* root, const CConstantSubtrees& constants) {
  struct SPending {
    const FormulaNode* node;
    int level;
  };
  std::vector<SPending> pending;
  pending.push_back({root, 1});
  while (!pending.empty()) {
    const SPending current = pending.back();
    pending.pop_back();
    // The root is level 1, so a node at level 72 passes and one at 73 is refused.
    if (current.level > kMaxFormulaTreeDepth) return true;
    const FormulaNode* node = current.node;
    const int count = FormulaTree::GetChildCount(node);
    // A constant subtree is built as a single constant, so whatever lies below it adds no levels.
    if (count == 0 || constants.IsConstant(node)) continue;
    if (FormulaTree::IsChainOperator(node)) {
      int links = 0;
      const FormulaNode* end = node;
      // The spine stops at a constant link just as in BuildChain, so the links counted are the
      // combinations that will be made.
      while (FormulaTree::IsChainOperator(end) && !constants.IsConstant(end)) {
        ++links;
        end = FormulaTree::GetChild(end, 0);
      }
      // For a flat chain at level 5, the right operands and the left end all go to level 7,
      // however many links it has. A shorter chain falls through and costs a level per link; its
      // inner links have even fewer below them, so they are not taken as flat later.
      if (links >= kFlatCombinationSpine) {
        for (const FormulaNode* link = node; link != end; link = FormulaTree::GetChild(link, 0))
          pending.push_back({FormulaTree::GetChild(link, 1), current.level + 2});
        pending.push_back({end, current.level + 2});
        continue;
      }
    }
    for (int i = 0; i < count; ++i) {
      if (const FormulaNode* child = FormulaTree::GetChild(node, i))
        pending.push_back({child, current.level + 1});
    }
  }
  return false;
}

const CConstantSubtrees* GetFolding() { return t_folding; }
// Takes no ownership: the object must live until the pointer is replaced, and the caller restores
// the earlier value on exceptions too.
void SetFolding(const CConstantSubtrees* subtrees) { t_folding = subtrees; }

// Returns a clone because the combination takes its operator over, while the shared instance must
// survive. BuildChain gives up on null.
IBinaryFunction* CreateChainOperator(const FormulaNode* node) {
  switch (static_cast<EFormulaToken>(FormulaTree::GetKind(node))) {
    case EFormulaToken::Or:
      return GetOrFunction().Clone();
    case EFormulaToken::And:
      return GetAndFunction().Clone();
    case EFormulaToken::Equals:
      return GetEqualityFunction().Clone();
    case EFormulaToken::NotEquals:
      return GetNotEqualFunction().Clone();
    case EFormulaToken::Lth:
      return GetLowerThanFunction().Clone();
    case EFormulaToken::LtEq:
      return GetLowerThanEqualFunction().Clone();
    case EFormulaToken::Gt:
      return GetGreaterThanFunction().Clone();
    case EFormulaToken::GtEq:
      return GetGreaterThanEqualFunction().Clone();
    case EFormulaToken::Plus:
      return GetSumFunction().Clone();
    case EFormulaToken::Minus:
      return GetDifferenceFunction().Clone();
    case EFormulaToken::Mult:
      return GetProductFunction().Clone();
    case EFormulaToken::Div:
      return GetDivisionFunction().Clone();
    default:
      return nullptr;
  }
}

bool IsLiteralTwo(const FormulaNode* node) {
  const auto kind = static_cast<EFormulaToken>(FormulaTree::GetKind(node));
  if ((kind != EFormulaToken::Integer && kind != EFormulaToken::Float) ||
      FormulaTree::GetChildCount(node) != 0)
    return false;
  float value = 0.f;
  // Compared after narrowing to float, so 2, 2.0 and 2.00000001 all count, the last because it
  // rounds to the same float that the power would have received.
  return ReadNumber(FormulaTree::GetText(node), value) && value == 2.f;
}

bool ReadNumber(const char* text, float& value) {
  // A leading sign or space is refused, and value is then left untouched.
  if (!text || !((*text >= '0' && *text <= '9') || *text == '.')) return false;
  double number = 0.;
  if (!Core::ParseDouble(text, number)) {
    // Only the range can fail a digit string: it overflows when a digit other
    // than a leading zero comes before the point, else it underflows.
    const char* first = text;
    while (*first == '0') ++first;
    // With 400 nines the scan stops at a 9 and gives infinity; with a point and 400 zeros before a
    // 1 it stops at the point and gives 0.
    number = (*first >= '1' && *first <= '9') ? std::numeric_limits<double>::infinity() : 0.;
  }
  // Narrowed explicitly: a double beyond the float range has no float value.
  if (number > static_cast<double>(std::numeric_limits<float>::max()))
    value = std::numeric_limits<float>::infinity();
  else
    value = static_cast<float>(number);
  return true;
}

}  // namespace Vexa::Math::FormulaBuildSteps
