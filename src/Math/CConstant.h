#pragma once

#include "Core/TIdentifier.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"

namespace Vexa {
namespace Math {

// A stored value as a constant, a flat curve and a flat surface. Stored form:
// "value" (float). SetValue fires nothing: named scalar parameters of
// formulas are set through it between evaluations.
class CConstant : public virtual IConstant {
 public:
  explicit CConstant(float value = 0.f) : m_value(value) {}

  void SetValue(float value) { m_value = value; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue() const override { return m_value; }
  IConstant* Clone() const override { return new CConstant(*this); }

 private:
  float m_value;
};

// The same value whatever x.
class CConstantFunction : public virtual IFunction {
 public:
  explicit CConstantFunction(float value = 0.f) : m_value(value) {}

  void SetValue(float value) { m_value = value; }
  // Where the value is kept, for a combination that reads it without a call.
  const float* GetValueAddress() const { return &m_value; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float) const override { return m_value; }
  IFunction* Clone() const override { return new CConstantFunction(*this); }

 private:
  float m_value;
};

// The same value whatever x and y.
class CConstantBinaryFunction : public virtual IBinaryFunction {
 public:
  explicit CConstantBinaryFunction(float value = 0.f) : m_value(value) {}

  void SetValue(float value) { m_value = value; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float, float) const override { return m_value; }
  IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(*this); }

 private:
  float m_value;
};

}  // namespace Math
}  // namespace Vexa

VEXA_IDENTIFIER(Vexa::Math::CConstant, "{D63F7FEB-58B9-4D7F-A513-A6B81C4867BE}")
VEXA_IDENTIFIER(Vexa::Math::CConstantFunction, "{22794157-8D39-4ACD-B052-808313AB723B}")
VEXA_IDENTIFIER(Vexa::Math::CConstantBinaryFunction, "{4D8D23AA-511D-4E4B-A38A-65859CC05442}")
