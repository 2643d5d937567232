/*
 * Combines two members through a binary function: the first is evaluated, then the second, and
 * both results go to the combine function. The curve version adds two shortcuts, a program built
 * from the members and a switch on operand and operation kinds. Classify derives both from the
 * member pointers, so each constructor and DeSerialize calls it once the base has set them. The
 * surface and constant versions keep no derived data and call their members directly.
 */
#include "Math/TNFunctionsCombination.h"

#include <typeinfo>

#include "Math/FunctionsLibrary.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"

namespace Vexa::Math {

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(&GetIdentityFunction(), &GetIdentityFunction(), &GetAverageFunction(),
                                        0) {
  Classify();
}

CFunctionsCombination::CFunctionsCombination(IFunction* func1, IFunction* func2,
                                             IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned) {
  Classify();
}

// IFunction is named here because the most derived class initialises a virtual base; the base
// class's own initialiser for it does not run.
CFunctionsCombination::CFunctionsCombination(const CFunctionsCombination& source)
    : IFunction(source), TNFunctionsCombination<IFunction>(source) {
  // The direct pointers have to lead into this object's members, not those of source, which may be
  // destroyed first.
  Classify();
}

bool CFunctionsCombination::DeSerialize(const Serialization::IReadDataStream& stream) {
  const bool read = TNFunctionsCombination<IFunction>::DeSerialize(stream);
  // Also runs after a failed read, as the members may have changed by then and the old direct
  // pointers would be stale.
  Classify();
  return read;
}

// Exact classes only: a derived class may compute something else.
CFunctionsCombination::EOperand CFunctionsCombination::Classify(const IFunction* member,
                                                                const void*& direct) {
  direct = nullptr;
  // Has to precede typeid, which throws std::bad_typeid for a dereferenced null pointer.
  if (!member) return EOperand::kCall;
  const std::type_info& type = typeid(*member);
  if (type == typeid(TFunction<FunctionsLibrary::Identity>)) return EOperand::kIdentity;
  if (type == typeid(CConstantFunction)) {
    // The typeid test guarantees that the cast succeeds. What is kept is an address inside the
    // member, so it is valid only while that member lives.
    direct = dynamic_cast<const CConstantFunction*>(member)->GetValueAddress();
    return EOperand::kConstant;
  }
  if (type == typeid(CFunctionsCombination)) {
    // Converted to the concrete class before it becomes a void pointer: the IFunction part may lie
    // at another address, so the reader must cast back to exactly CFunctionsCombination.
    direct = dynamic_cast<const CFunctionsCombination*>(member);
    return EOperand::kCombination;
  }
  return EOperand::kCall;
}

void CFunctionsCombination::Classify() {
  m_kind1 = Classify(m_pFunc1, m_direct1);
  m_kind2 = Classify(m_pFunc2, m_direct2);
  // Stays in force for a combine class not listed below. The tests are on exact classes, so at
  // most one of them matches.
  m_operation = EOperation::kCall;
  if (!m_pCombineFunction) {
    m_program.Clear();
    return;
  }
  const std::type_info& type = typeid(*m_pCombineFunction);
  if (type == typeid(TBinaryFunction<FunctionsLibrary::Sum>)) m_operation = EOperation::kSum;
  if (type == typeid(TBinaryFunction<FunctionsLibrary::Difference>)) m_operation = EOperation::kDifference;
  if (type == typeid(TBinaryFunction<FunctionsLibrary::Product>)) m_operation = EOperation::kProduct;
  if (type == typeid(TBinaryFunction<FunctionsLibrary::Division>)) m_operation = EOperation::kDivision;
  // The program takes references, so it is built only when both operands and the combine function
  // exist; otherwise the previous one is dropped.
  if (m_pFunc1 && m_pFunc2)
    m_program.BuildCombination(*m_pFunc1, *m_pFunc2, *m_pCombineFunction);
  else
    m_program.Clear();
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const { return GetIdentityFunction().Clone(); }

const char* CFunctionsCombination::GetTypeID() const { return Core::GetIdentifier<CFunctionsCombination>(); }

float CFunctionsCombination::GetValue(float x) const {
  // Without a current program the value comes from the members themselves.
  return m_program.IsCurrent() ? m_program.Run(x) : GetValueByMembers(x);
}

float CFunctionsCombination::GetValueByMembers(float x) const {
  // Members in their documented order; call arguments have none.
  const float first = Operand(m_kind1, m_direct1, m_pFunc1, x);
  const float second = Operand(m_kind2, m_direct2, m_pFunc2, x);
  // With Difference, operands of 0.75 and 0.25 give 0.5 here without a virtual call to the combine
  // function.
  switch (m_operation) {
    case EOperation::kSum:
      return first + second;
    case EOperation::kDifference:
      return first - second;
    case EOperation::kProduct:
      return first * second;
    case EOperation::kDivision:
      return first / second;
    default:
      return m_pCombineFunction->GetValue(first, second);
  }
}

// One shared average fills all three places; owned is 0 because a static object must not be
// deleted.
CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(&GetAverageFunction(), &GetAverageFunction(),
                                              &GetAverageFunction(), 0) {}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(IBinaryFunction* func1, IBinaryFunction* func2,
                                                         IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned) {}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const {
  return GetAverageFunction().Clone();
}

const char* CBinaryFunctionsCombination::GetTypeID() const {
  return Core::GetIdentifier<CBinaryFunctionsCombination>();
}

float CBinaryFunctionsCombination::GetValue(float x, float y) const {
  const float first = m_pFunc1->GetValue(x, y);
  const float second = m_pFunc2->GetValue(x, y);
  return m_pCombineFunction->GetValue(first, second);
}

CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(&m_zero, &m_zero, &GetAverageFunction(), 0) {}

CConstantsCombination::CConstantsCombination(IConstant* func1, IConstant* func2,
                                             IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned) {}

// A new object each time, so the receiver can own it, unlike m_zero, which the default constructor
// only lends.
IConstant* CConstantsCombination::CreateDefaultFunction() const { return new CConstant(0.f); }

const char* CConstantsCombination::GetTypeID() const { return Core::GetIdentifier<CConstantsCombination>(); }

float CConstantsCombination::GetValue() const {
  const float first = m_pFunc1->GetValue();
  const float second = m_pFunc2->GetValue();
  return m_pCombineFunction->GetValue(first, second);
}

}  // namespace Vexa::Math
