#pragma once

namespace Vexa::Serialization {

class IDeSerialize;

// The reading side of a data object: typed values by key (case-sensitive).
// A missing key gives false and leaves the outputs untouched. Texts and blocks
// handed out are new arrays the caller frees with delete[].
class IReadDataStream {
 public:
  // The object reads itself from the nested data object stored under key.
  virtual bool ReadObject(const char* key, IDeSerialize& object) const = 0;
  virtual bool ReadData(const char* key, unsigned char*& data, int& size) const = 0;
  virtual bool ReadString(const char* key, char*& text) const = 0;
  virtual bool ReadDouble(const char* key, double& value) const = 0;
  virtual bool ReadFloat(const char* key, float& value) const = 0;
  virtual bool ReadInt(const char* key, int& value) const = 0;
  virtual bool ReadBool(const char* key, bool& value) const = 0;
  virtual ~IReadDataStream() = default;
};

}  // namespace Vexa::Serialization
