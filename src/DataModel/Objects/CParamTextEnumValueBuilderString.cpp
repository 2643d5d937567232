#include "DataModel/Objects/CParamTextEnumValueBuilderString.h"

namespace Vexa::DataModel::Objects {

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* target) : m_pTarget(target) {}

void CParamTextEnumValueBuilderString::StoreValue(const char* text) {
  CCaptureString::StoreValue(text);
  // floor(min + 0.5): a minimum of -1 numbers the items from -1, not from 0.
  const int firstValue = m_pTarget ? CEnumToText::RoundToInt(static_cast<double>(m_pTarget->GetMin())) : 0;
  m_enumeration.SetTexts(GetValue(), firstValue);
  if (m_pTarget) m_pTarget->SetValueToText(m_enumeration.Clone(), 1);
}

}  // namespace Vexa::DataModel::Objects
