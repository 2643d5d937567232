#pragma once

namespace Vexa::Serialization {

class ISerialize;

// The writing side of a data object. Every write replaces the value stored
// under the same key; texts and blocks are copied.
class IWriteDataStream {
 public:
  // Creates a nested data object under key and lets the object write itself
  // into it; the object's own result is returned.
  virtual bool WriteObject(const char* key, const ISerialize& object) = 0;
  virtual bool WriteData(const char* key, const void* data, int size) = 0;
  virtual bool WriteString(const char* key, const char* text) = 0;
  virtual bool WriteDouble(const char* key, double value) = 0;
  virtual bool WriteFloat(const char* key, float value) = 0;
  virtual bool WriteInt(const char* key, int value) = 0;
  virtual bool WriteBool(const char* key, bool value) = 0;
  virtual ~IWriteDataStream() = default;
};

}  // namespace Vexa::Serialization
