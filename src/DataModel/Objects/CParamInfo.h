#pragma once

#include "Core/TOwnership.h"
#include "DataModel/Objects/CObjectDescription.h"
#include "DataModel/Objects/COwnedText.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Objects {

// The parameter record embedded in every parameter and in the axes of curve
// and surface descriptions. It validates nothing: the minimum may exceed the
// maximum and the default may lie outside the range. A null text leaves the
// field without text and its getter returns null.
//
// Without a converter the record makes its own: "{value}" printed with "%.2f"
// for float types, "%.0f" for boolean and integer types.
class CParamInfo : public virtual IParamInfo, public CObjectDescription {
 public:
  // The converter, when given, becomes owned by the record.
  explicit CParamInfo(const char* name = nullptr, float minimum = 0.f, EParamType type = kParamTypeFloat,
                      float maximum = 0.f, float defaultValue = 0.f, const char* unit = nullptr,
                      IParamValueToText* converter = nullptr);
  // Copies take an owned clone of the converter and start without listeners.
  explicit CParamInfo(const IConstParamInfo& source);
  CParamInfo(const CParamInfo& source);
  CParamInfo& operator=(const CParamInfo& source);
  ~CParamInfo() override = default;

  EParamType GetType() const override { return m_type; }
  const char* GetUnit() const override { return m_unit.Get(); }
  const IParamValueToText* GetValueToText() const override { return m_converter.Get(); }
  float GetMin() const override { return m_minimum; }
  float GetDefaultValue() const override { return m_defaultValue; }
  float GetMax() const override { return m_maximum; }

  // Changing the type keeps the converter.
  void SetType(EParamType type) override;
  void SetUnit(const char* unit) override;
  void SetMin(float minimum) override;
  void SetDefaultValue(float defaultValue) override;
  void SetMax(float maximum) override;
  void SetValueToText(IParamValueToText* converter, int owned) override;
  void Assign(const IConstParamInfo& source) override;

  // Replaces the unit without notifying, as AssignName and AssignComment do
  // for owners that build a record and announce it once with
  // NotifyInfoChanged.
  void AssignUnit(const char* unit) { m_unit.Set(unit); }

 private:
  void CopyFields(const IConstParamInfo& source);

  EParamType m_type;
  COwnedText m_unit;
  float m_minimum;
  float m_maximum;
  float m_defaultValue;
  Core::TOwnership<IParamValueToText> m_converter;
};

}  // namespace Vexa::DataModel::Objects
