#pragma once

#include "Core/CCharString.h"
#include "Core/TDynamicVector.h"
#include "DataModel/Objects/IParamValueToText.h"

namespace Vexa::DataModel::Objects {

// One text per integer value of an enumeration, from a ";"-separated list:
// the value `first value` shows the first item, the next integer the second.
//
//   CEnumToText onOff(0, "Off;On");  // 0.4 -> "Off", 0.6 -> "On", 2 -> "Out Of Bounds"
class CEnumToText : public virtual IParamValueToText {
 public:
  explicit CEnumToText(int firstValue = 0, const char* list = nullptr);
  CEnumToText(const CEnumToText& source);
  CEnumToText& operator=(const CEnumToText& source);
  ~CEnumToText() override = default;

  // Every ";" cuts the list, empty pieces included ("A;;B" has three items,
  // ";A" an empty first one); an empty list has no items. Notifies nothing.
  void SetTexts(const char* list, int firstValue);

  int GetFirstValue() const { return m_firstValue; }
  int GetCount() const { return m_items.GetSize(); }
  // No bounds check: 0 <= index < GetCount().
  const char* GetItem(int index) const { return m_items[index].GetText(); }

  // The item of the value rounded to the nearest integer (halves upwards), or
  // "Out Of Bounds" outside the list.
  void ValueToText(float value, char*& text) const override;
  IParamValueToText* Clone() const override;

  // x rounded halves upwards, floor(x + 0.5), as an int; NaN gives 0 and
  // values beyond the int range give its nearest bound.
  static int RoundToInt(double x);

 private:
  Core::TDynamicVector<Core::CCharString> m_items;
  int m_firstValue;
};

}  // namespace Vexa::DataModel::Objects
