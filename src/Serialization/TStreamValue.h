#pragma once

#include "Core/CCharString.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/ISerializable.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Serialization {

// How one value of type T is written under a key and read back: numbers and
// bool with the typed operation of their type, texts as strings, objects as
// nested data objects, and pointers as the object they point to (false when
// null). Reads leave the value untouched when they fail.
template <class T>
struct TStreamValue {
  static bool Write(IWriteDataStream& stream, const char* key, const T& value) {
    return stream.WriteObject(key, value);
  }
  static bool Read(const IReadDataStream& stream, const char* key, T& value) {
    return stream.ReadObject(key, value);
  }
};

template <class T>
struct TStreamValue<T*> {
  static bool Write(IWriteDataStream& stream, const char* key, const T* value) {
    return value && stream.WriteObject(key, *value);
  }
  static bool Read(const IReadDataStream& stream, const char* key, T* value) {
    return value && stream.ReadObject(key, *value);
  }
};

template <>
struct TStreamValue<bool> {
  static bool Write(IWriteDataStream& stream, const char* key, bool value) {
    return stream.WriteBool(key, value);
  }
  static bool Read(const IReadDataStream& stream, const char* key, bool& value) {
    return stream.ReadBool(key, value);
  }
};

template <>
struct TStreamValue<int> {
  static bool Write(IWriteDataStream& stream, const char* key, int value) {
    return stream.WriteInt(key, value);
  }
  static bool Read(const IReadDataStream& stream, const char* key, int& value) {
    return stream.ReadInt(key, value);
  }
};

template <>
struct TStreamValue<float> {
  static bool Write(IWriteDataStream& stream, const char* key, float value) {
    return stream.WriteFloat(key, value);
  }
  static bool Read(const IReadDataStream& stream, const char* key, float& value) {
    return stream.ReadFloat(key, value);
  }
};

template <>
struct TStreamValue<double> {
  static bool Write(IWriteDataStream& stream, const char* key, double value) {
    return stream.WriteDouble(key, value);
  }
  static bool Read(const IReadDataStream& stream, const char* key, double& value) {
    return stream.ReadDouble(key, value);
  }
};

template <>
struct TStreamValue<Core::CCharString> {
  static bool Write(IWriteDataStream& stream, const char* key, const Core::CCharString& value) {
    return stream.WriteString(key, value.GetText());
  }
  static bool Read(const IReadDataStream& stream, const char* key, Core::CCharString& value) {
    char* text = nullptr;
    if (!stream.ReadString(key, text)) return false;
    value.Attach(text);
    return true;
  }
};

}  // namespace Vexa::Serialization
