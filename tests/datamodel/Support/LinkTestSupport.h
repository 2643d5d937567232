/*
 * Sets up parameters, a straight-line curve and a short text of several capture flags for the link
 * tests.
 */
#pragma once

#include <string>

#include "Core/ICapture.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "Math/IFunction.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace DataModelTest {

// Gives the parameter its range first, then its value.
inline void Prepare(Vexa::DataModel::Objects::CCaptureParam& param, float minimum, float maximum,
                    float value) {
  // With the limits in place first, the value meets the new range and not the one the parameter
  // was built with.
  param.GetWritableInfo().SetMin(minimum);
  param.GetWritableInfo().SetMax(maximum);
  param.SetValue(value);
}

// slope * x + offset; registered nowhere.
class CLinearFunction : public virtual Vexa::Math::IFunction {
 public:
  explicit CLinearFunction(float slope, float offset = 0.f) : m_slope(slope), m_offset(offset) {}
  // With slope 2 and offset 1, x = 3 gives 7.
  float GetValue(float x) const override { return m_slope * x + m_offset; }
  Vexa::Math::IFunction* Clone() const override { return new CLinearFunction(m_slope, m_offset); }
  const char* GetTypeID() const override { return "{3B0F6C2E-8A41-4D7B-9E15-2C6D8F0A7B93}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }

 private:
  float m_slope;
  float m_offset;
};

// "c" for captured, "-" for not, one letter per object: "c-c".
template <class... TObjects>
std::string CaptureStates(const TObjects&... objects) {
  std::string states;
  // The braces form a list of bool evaluated from left to right, so the letters follow the
  // argument order. At least one object is needed, since an empty list has no type to deduce.
  for (bool captured : {objects.IsCaptured()...}) states += captured ? 'c' : '-';
  return states;
}

}  // namespace DataModelTest
