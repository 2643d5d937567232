/*
 * Joins two curve vectors by index arithmetic: with 3 curves in the first, index 4 reads element 1
 * of the second.
 */
#include "Math/CConstFunctionValuesMux.h"

#include "Math/SharedFunctions.h"

namespace Vexa::Math {

CConstFunctionValuesMux::CConstFunctionValuesMux(const TVector& first, const TVector& second)
    : m_pFirst(&first), m_pSecond(&second) {}

void CConstFunctionValuesMux::SetVectors(const TVector& first, const TVector& second) {
  m_pFirst = &first;
  m_pSecond = &second;
}

int CConstFunctionValuesMux::GetCount() const { return m_pFirst->GetCount() + m_pSecond->GetCount(); }

const IFunction& CConstFunctionValuesMux::GetAt(int index) const {
  const int firstCount = m_pFirst->GetCount();
  if (index >= 0 && index < firstCount) return m_pFirst->GetAt(index);
  const int secondIndex = index - firstCount;
  // The sign of index is tested again, since a negative index also gives a secondIndex that passes
  // the upper bound.
  if (index >= 0 && secondIndex < m_pSecond->GetCount()) return m_pSecond->GetAt(secondIndex);
  return GetIdentityFunction();
}

}  // namespace Vexa::Math
