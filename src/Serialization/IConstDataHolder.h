#pragma once

namespace Vexa::Serialization {

class IDeSerialize;

// One stored typed value. Each getter is false when the stored value is of
// another kind. Texts and blocks handed out are new arrays (delete[]).
class IConstDataHolder {
 public:
  virtual bool GetObject(IDeSerialize& object) const = 0;
  virtual bool GetData(unsigned char*& data, int& size) const = 0;
  virtual bool GetString(char*& text) const = 0;
  virtual bool GetDouble(double& value) const = 0;
  virtual bool GetFloat(float& value) const = 0;
  virtual bool GetInt(int& value) const = 0;
  virtual bool GetBool(bool& value) const = 0;
  virtual ~IConstDataHolder() = default;
};

}  // namespace Vexa::Serialization
