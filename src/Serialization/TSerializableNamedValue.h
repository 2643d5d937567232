#pragma once

#include "Core/CCharString.h"
#include "Core/TOwnership.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/TStreamValue.h"

namespace Vexa::Serialization {

// Named-value records: "name" (string), then "value".

// A name with a number or a text (T = float, int or Core::CCharString).
template <class T>
class TSerializableNamedValue : public virtual ISerializable {
 public:
  TSerializableNamedValue() : m_value() {}
  TSerializableNamedValue(const char* name, const T& value) : m_name(name), m_value(value) {}
  TSerializableNamedValue(const TSerializableNamedValue& source)
      : m_name(source.m_name), m_value(source.m_value) {}
  TSerializableNamedValue& operator=(const TSerializableNamedValue& source) {
    m_name = source.m_name;
    m_value = source.m_value;
    return *this;
  }

  const Core::CCharString& GetName() const { return m_name; }
  void SetName(const char* name) { m_name = name; }
  const T& GetValue() const { return m_value; }
  void SetValue(const T& value) { m_value = value; }

  bool Serialize(IWriteDataStream& stream) const override {
    const bool nameWritten = stream.WriteString("name", m_name.GetText());
    const bool valueWritten = TStreamValue<T>::Write(stream, "value", m_value);
    return nameWritten && valueWritten;
  }

  // Each part read replaces the held one; a missing part keeps it.
  bool DeSerialize(const IReadDataStream& stream) override {
    const bool nameRead = TStreamValue<Core::CCharString>::Read(stream, "name", m_name);
    T value = m_value;
    const bool valueRead = TStreamValue<T>::Read(stream, "value", value);
    if (valueRead) m_value = value;
    return nameRead && valueRead;
  }

 private:
  Core::CCharString m_name;
  T m_value;
};

// A name with an object whose class is known only at run time (a curve or a
// surface function), stored as a typed-pointer record. The holder owns its
// object unless given one without ownership, and a copy holds a clone of its
// own, so no object is deleted twice or left behind. I needs Clone and must
// be an ITypeSerializable.
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable {
 public:
  TSerializableNamedTypedPointer() = default;
  // owned 1: the holder deletes the object; 0: it only refers to it.
  TSerializableNamedTypedPointer(const char* name, I* value, int owned)
      : m_name(name), m_value(value, owned) {}

  const Core::CCharString& GetName() const { return m_name; }
  void SetName(const char* name) { m_name = name; }
  I* GetValue() const { return m_value.Get(); }
  void SetValue(I* value, int owned) { m_value.Set(value, owned); }

  bool Serialize(IWriteDataStream& stream) const override {
    const bool nameWritten = stream.WriteString("name", m_name.GetText());
    const bool valueWritten = WriteRuntimeObject(stream, "value", m_value.Get());
    return nameWritten && valueWritten;
  }

  // The held object goes first; the result is true only when the name was
  // read and an object was created.
  bool DeSerialize(const IReadDataStream& stream) override {
    m_value.Set(nullptr, 0);
    const bool nameRead = TStreamValue<Core::CCharString>::Read(stream, "name", m_name);
    I* object = nullptr;
    const bool valueRead = ReadRuntimeObject(stream, "value", object);
    m_value.Set(object, 1);
    return nameRead && valueRead && object;
  }

 private:
  Core::CCharString m_name;
  Core::TOwnershipWithClone<I> m_value;
};

// A name with an object that exists beforehand and is not owned: it writes
// itself under "value" and reads itself back from there. Without an object
// both directions answer false.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable {
 public:
  TSerializableNamedPointer() = default;
  TSerializableNamedPointer(const char* name, T* value) : m_name(name), m_pValue(value) {}

  const Core::CCharString& GetName() const { return m_name; }
  void SetName(const char* name) { m_name = name; }
  T* GetValue() const { return m_pValue; }
  void SetValue(T* value) { m_pValue = value; }

  bool Serialize(IWriteDataStream& stream) const override {
    const bool nameWritten = stream.WriteString("name", m_name.GetText());
    const bool valueWritten = m_pValue && stream.WriteObject("value", *m_pValue);
    return nameWritten && valueWritten;
  }

  bool DeSerialize(const IReadDataStream& stream) override {
    const bool nameRead = TStreamValue<Core::CCharString>::Read(stream, "name", m_name);
    const bool valueRead = m_pValue && stream.ReadObject("value", *m_pValue);
    return nameRead && valueRead;
  }

 private:
  Core::CCharString m_name;
  T* m_pValue = nullptr;  // not owned
};

}  // namespace Vexa::Serialization
