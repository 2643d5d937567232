#include "DataModel/Objects/CEnumToText.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace Vexa::DataModel::Objects {

namespace {

const Core::CCharString& OutOfBoundsText() {
  static const Core::CCharString text("Out Of Bounds");
  return text;
}

}  // namespace

CEnumToText::CEnumToText(int firstValue, const char* list) : m_firstValue(firstValue) {
  SetTexts(list, firstValue);
}

CEnumToText::CEnumToText(const CEnumToText& source)
    : IParamValueToText(), m_items(source.m_items), m_firstValue(source.m_firstValue) {}

CEnumToText& CEnumToText::operator=(const CEnumToText& source) {
  m_items = source.m_items;
  m_firstValue = source.m_firstValue;
  return *this;
}

void CEnumToText::SetTexts(const char* list, int firstValue) {
  // The list may be one of our own items: split a copy.
  const Core::CCharString text(list);
  m_firstValue = firstValue;
  const int length = text.GetLength();
  if (length == 0) {
    m_items.SetSize(0, true);
    return;
  }
  const char* begin = text.GetText();
  int count = 1;
  for (const char* c = begin; *c; ++c)
    if (*c == ';') ++count;
  m_items.SetSize(count, true);
  int index = 0;
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    if (begin[i] != ';' && begin[i] != '\0') continue;
    text.GetSubString(start, i - 1, m_items[index]);
    ++index;
    start = i + 1;
  }
}

int CEnumToText::RoundToInt(double x) {
  if (std::isnan(x)) return 0;
  const double rounded = std::floor(x + 0.5);
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

void CEnumToText::ValueToText(float value, char*& text) const {
  // floor(x + 0.5), not truncation, so -1 does not round onto the first item;
  // done in double so that a NaN or a huge value falls outside the list.
  const double index = std::floor(static_cast<double>(value) + 0.5) - m_firstValue;
  if (index >= 0.0 && index < m_items.GetSize())
    text = m_items[static_cast<int>(index)].Duplicate();
  else
    text = OutOfBoundsText().Duplicate();
}

IParamValueToText* CEnumToText::Clone() const { return new CEnumToText(*this); }

}  // namespace Vexa::DataModel::Objects
