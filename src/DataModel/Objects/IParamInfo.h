#pragma once

#include <cstdint>

#include "Core/TIdentifier.h"
#include "DataModel/IObjectInfo.h"
#include "DataModel/Objects/IParamValueToText.h"
#include "DataModel/TICaptureObject.h"

namespace Vexa::DataModel::Objects {

// How a parameter's value is meant: a type above float counts as float.
enum EParamType : int32_t { kParamTypeBoolean = 0, kParamTypeInteger = 1, kParamTypeFloat = 2 };

// The description of a parameter. Values and range are in the parameter's
// own unit; nothing is normalised. Texts may be absent (null).
class IConstParamInfo : public virtual IConstObjectInfo {
 public:
  virtual EParamType GetType() const = 0;
  virtual const char* GetUnit() const = 0;
  // The record keeps the converter; null only when an owner set none.
  virtual const IParamValueToText* GetValueToText() const = 0;
  virtual float GetMin() const = 0;
  virtual float GetDefaultValue() const = 0;
  virtual float GetMax() const = 0;
};

// The value held inside the record's range as a parameter stores it: above
// the maximum gives the maximum, else below the minimum the minimum (so a
// range whose minimum lies above its maximum gives the maximum).
inline float LimitToRange(float value, const IConstParamInfo& info) {
  if (value > info.GetMax()) return info.GetMax();
  if (value < info.GetMin()) return info.GetMin();
  return value;
}

// Numeric setters notify only on a change; text and converter setters and
// Assign always notify, once.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo {
 public:
  virtual void SetType(EParamType type) = 0;
  virtual void SetUnit(const char* unit) = 0;
  virtual void SetMin(float minimum) = 0;
  virtual void SetDefaultValue(float defaultValue) = 0;
  virtual void SetMax(float maximum) = 0;
  // owned 1: the record deletes the converter when replaced or destroyed.
  virtual void SetValueToText(IParamValueToText* converter, int owned) = 0;
  // Copies every field and an owned clone of the converter, not the listeners.
  virtual void Assign(const IConstParamInfo& source) = 0;
};

// The parameter kind of capture object, read-only and writable.
using IConstCaptureParam = TIConstCaptureObject<float, IConstParamInfo>;
using ICaptureParam = TICaptureObject<float, IConstParamInfo>;

}  // namespace Vexa::DataModel::Objects

VEXA_IDENTIFIER(Vexa::DataModel::Objects::IConstParamInfo, "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}")
VEXA_IDENTIFIER(Vexa::DataModel::Objects::IConstCaptureParam, "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}")
VEXA_IDENTIFIER(Vexa::DataModel::Objects::ICaptureParam, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}")
