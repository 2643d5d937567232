#pragma once

#include "Serialization/IWriteDataStream.h"

namespace Vexa::Serialization {

// The typed writers of a data object that keeps one buffer per key, beside
// TBufferReaders: each hands StoreValue its value, which the object may
// compare with a buffer it holds already or set into a new one. TBuffer has
// the setters and comparisons of TTypedBuffer. Nested objects are the
// object's own (WriteObject).
template <class TBuffer>
class TBufferWriters : public virtual IWriteDataStream {
 public:
  bool WriteData(const char* key, const void* data, int size) override {
    return StoreValue(key, CBlock(data, size));
  }
  bool WriteString(const char* key, const char* text) override {
    return StoreValue(key, TScalar<const char*>(text));
  }
  bool WriteDouble(const char* key, double value) override { return StoreValue(key, TScalar<double>(value)); }
  bool WriteFloat(const char* key, float value) override { return StoreValue(key, TScalar<float>(value)); }
  bool WriteInt(const char* key, int value) override { return StoreValue(key, TScalar<int>(value)); }
  bool WriteBool(const char* key, bool value) override { return StoreValue(key, TScalar<bool>(value)); }

 protected:
  // One value being written.
  class CValue {
   public:
    virtual bool IsIn(const TBuffer& buffer) const = 0;
    // The buffer's setter of the value's kind, with its result.
    virtual bool SetInto(TBuffer& buffer) const = 0;

   protected:
    ~CValue() = default;
  };

  // Stores the value under the key; false for a null key or a failed set.
  virtual bool StoreValue(const char* key, const CValue& value) = 0;

 private:
  class CBlock final : public CValue {
   public:
    CBlock(const void* data, int size) : m_data(data), m_size(size) {}
    bool IsIn(const TBuffer& buffer) const override { return buffer.IsEqual(m_data, m_size); }
    bool SetInto(TBuffer& buffer) const override { return buffer.SetData(m_data, m_size); }

   private:
    const void* m_data;
    int m_size;
  };

  template <class T>
  class TScalar final : public CValue {
   public:
    explicit TScalar(T value) : m_value(value) {}
    bool IsIn(const TBuffer& buffer) const override { return buffer.IsEqual(m_value); }
    bool SetInto(TBuffer& buffer) const override { return Set(buffer, m_value); }

   private:
    T m_value;
  };

  static bool Set(TBuffer& buffer, const char* text) { return buffer.SetString(text); }
  static bool Set(TBuffer& buffer, double value) { return buffer.SetDouble(value); }
  static bool Set(TBuffer& buffer, float value) { return buffer.SetFloat(value); }
  static bool Set(TBuffer& buffer, int value) { return buffer.SetInt(value); }
  static bool Set(TBuffer& buffer, bool value) { return buffer.SetBool(value); }
};

}  // namespace Vexa::Serialization
