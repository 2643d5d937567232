#include "Math/TNFunctionsCombination.h"

#include "Math/SharedFunctions.h"

namespace Vexa {
namespace Math {

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(&GetIdentityFunction(), &GetIdentityFunction(), &GetAverageFunction(),
                                        0) {}

CFunctionsCombination::CFunctionsCombination(IFunction* func1, IFunction* func2,
                                             IBinaryFunction* combineFunction, int owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned) {}

IFunction* CFunctionsCombination::CreateDefaultFunction() const { return GetIdentityFunction().Clone(); }

const char* CFunctionsCombination::GetTypeID() const { return Core::GetIdentifier<CFunctionsCombination>(); }

float CFunctionsCombination::GetValue(float x) const {
  // Members in their documented order; call arguments have none.
  const float first = m_pFunc1->GetValue(x);
  const float second = m_pFunc2->GetValue(x);
  return m_pCombineFunction->GetValue(first, second);
}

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

IConstant* CConstantsCombination::CreateDefaultFunction() const { return new CConstant(0.f); }

const char* CConstantsCombination::GetTypeID() const { return Core::GetIdentifier<CConstantsCombination>(); }

float CConstantsCombination::GetValue() const {
  const float first = m_pFunc1->GetValue();
  const float second = m_pFunc2->GetValue();
  return m_pCombineFunction->GetValue(first, second);
}

}  // namespace Math
}  // namespace Vexa
