#pragma once

#include "Serialization/IConstDataHolder.h"

namespace Vexa {
namespace Serialization {

class ISerialize;

// A holder whose setters replace whatever it stored.
class IDataHolder : public virtual IConstDataHolder {
 public:
  // The object is written into a new nested data object that the holder keeps.
  virtual bool SetObject(const ISerialize& object) = 0;
  virtual bool SetData(const void* data, int size) = 0;
  virtual bool SetString(const char* text) = 0;
  virtual bool SetDouble(double value) = 0;
  virtual bool SetFloat(float value) = 0;
  virtual bool SetInt(int value) = 0;
  virtual bool SetBool(bool value) = 0;
  ~IDataHolder() override = default;
};

}  // namespace Serialization
}  // namespace Vexa
