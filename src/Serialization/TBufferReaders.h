#pragma once

#include "Serialization/IReadDataStream.h"

namespace Vexa::Serialization {

// The typed readers of a data object that keeps one buffer per key: each
// finds the key's buffer and asks it for the value of its type (false, the
// value untouched, when the key is absent or holds another kind). TBuffer
// has the getters of CDataBuffer.
template <class TBuffer>
class TBufferReaders : public virtual IReadDataStream {
 public:
  bool ReadObject(const char* key, IDeSerialize& object) const override {
    const TBuffer* buffer = FindBuffer(key);
    return buffer && buffer->GetObject(object);
  }
  bool ReadData(const char* key, unsigned char*& data, int& size) const override {
    const TBuffer* buffer = FindBuffer(key);
    return buffer && buffer->GetData(data, size);
  }
  bool ReadString(const char* key, char*& text) const override {
    const TBuffer* buffer = FindBuffer(key);
    return buffer && buffer->GetString(text);
  }
  bool ReadDouble(const char* key, double& value) const override { return ReadValue(key, value); }
  bool ReadFloat(const char* key, float& value) const override { return ReadValue(key, value); }
  bool ReadInt(const char* key, int& value) const override { return ReadValue(key, value); }
  bool ReadBool(const char* key, bool& value) const override { return ReadValue(key, value); }

 protected:
  // The buffer of a key, or null (also for a null key).
  virtual const TBuffer* FindBuffer(const char* key) const = 0;

 private:
  static bool Get(const TBuffer& buffer, double& value) { return buffer.GetDouble(value); }
  static bool Get(const TBuffer& buffer, float& value) { return buffer.GetFloat(value); }
  static bool Get(const TBuffer& buffer, int& value) { return buffer.GetInt(value); }
  static bool Get(const TBuffer& buffer, bool& value) { return buffer.GetBool(value); }

  template <class T>
  bool ReadValue(const char* key, T& value) const {
    const TBuffer* buffer = FindBuffer(key);
    return buffer && Get(*buffer, value);
  }
};

}  // namespace Vexa::Serialization
