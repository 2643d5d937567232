#pragma once

#include "Core/TIdentifier.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// What the three constants below share: the value, SetValue, the stored form
// ("value", float), the type identifier and the clone of TDerived, the final
// class. SetValue fires nothing: named scalar parameters of formulas are set
// through it between evaluations.
template <class TInterface, class TDerived>
class TStoredConstant : public virtual TInterface {
 public:
  void SetValue(float value) { m_value = value; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  TInterface* Clone() const override;

 protected:
  explicit TStoredConstant(float value) : m_value(value) {}

  float m_value;
};

class CConstant;
class CConstantFunction;
class CConstantBinaryFunction;
extern template class TStoredConstant<IConstant, CConstant>;
extern template class TStoredConstant<IFunction, CConstantFunction>;
extern template class TStoredConstant<IBinaryFunction, CConstantBinaryFunction>;

// A stored value as a constant.
class CConstant : public TStoredConstant<IConstant, CConstant> {
 public:
  explicit CConstant(float value = 0.f) : TStoredConstant(value) {}

  float GetValue() const override { return m_value; }
};

// The same value whatever x.
class CConstantFunction : public TStoredConstant<IFunction, CConstantFunction> {
 public:
  explicit CConstantFunction(float value = 0.f) : TStoredConstant(value) {}

  // Where the value is kept, for a combination that reads it without a call.
  const float* GetValueAddress() const { return &m_value; }

  float GetValue(float) const override { return m_value; }
};

// The same value whatever x and y.
class CConstantBinaryFunction : public TStoredConstant<IBinaryFunction, CConstantBinaryFunction> {
 public:
  explicit CConstantBinaryFunction(float value = 0.f) : TStoredConstant(value) {}

  float GetValue(float, float) const override { return m_value; }
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::CConstant, "{D63F7FEB-58B9-4D7F-A513-A6B81C4867BE}")
VEXA_IDENTIFIER(Vexa::Math::CConstantFunction, "{22794157-8D39-4ACD-B052-808313AB723B}")
VEXA_IDENTIFIER(Vexa::Math::CConstantBinaryFunction, "{4D8D23AA-511D-4E4B-A38A-65859CC05442}")
