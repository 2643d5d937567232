#pragma once

#include "Serialization/IConstDataHolder.h"

namespace Vexa::Serialization {

class ISerialize;

// A holder of the kinds other than nested objects, whose setters replace
// whatever it stored.
class IValueHolder : public virtual IConstDataHolder {
 public:
  virtual bool SetData(const void* data, int size) = 0;
  virtual bool SetString(const char* text) = 0;
  virtual bool SetDouble(double value) = 0;
  virtual bool SetFloat(float value) = 0;
  virtual bool SetInt(int value) = 0;
  virtual bool SetBool(bool value) = 0;
  ~IValueHolder() override = default;
};

// A holder that takes nested objects too.
class IDataHolder : public virtual IValueHolder {
 public:
  // The object is written into a new nested data object that the holder keeps.
  virtual bool SetObject(const ISerialize& object) = 0;
  ~IDataHolder() override = default;
};

}  // namespace Vexa::Serialization
