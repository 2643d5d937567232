#pragma once

#include "Core/TIdentifier.h"
#include "Runtime/CObjectsFactory.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/ITypeSerializable.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Serialization {

// Typed-pointer record of an object whose class is only known at run time:
// "isNull" (bool), then, for an object, "type" (its class identifier exactly
// as the class spells it) and "content" (its own values). A reader creates
// the object again from "type" through the object factory registry.

// Writes the record of an object (null allowed; not owned).
class CTypeSerializer : public virtual ISerialize {
 public:
  explicit CTypeSerializer(const ITypeSerializable* object) : m_pObject(object) {}

  bool Serialize(IWriteDataStream& stream) const override;

 private:
  const ITypeSerializable* m_pObject;
};

// Reads a typed-pointer record and creates the object as interface I (which
// must derive from IDeSerialize and have an identifier). A stored null reads
// as no object and true; an unknown class, a class not registered as I, or
// content the new object cannot read give no object and false. The object is
// the caller's once detached; one left in the reader dies with it.
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize {
 public:
  TRuntimeDeSerializer() = default;
  TRuntimeDeSerializer(const TRuntimeDeSerializer&) = delete;
  TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer&) = delete;
  ~TRuntimeDeSerializer() override { delete m_pObject; }

  bool DeSerialize(const IReadDataStream& stream) override {
    delete m_pObject;
    m_pObject = nullptr;
    bool isNull = false;
    if (!stream.ReadBool("isNull", isNull)) return false;
    if (isNull) return true;
    char* type = nullptr;
    if (!stream.ReadString("type", type)) return false;
    I* object = type ? static_cast<I*>(
                           Runtime::CObjectsFactory::GetInstance().CreateAs(type, Core::GetIdentifier<I>()))
                     : nullptr;
    delete[] type;
    if (!object) return false;
    if (!stream.ReadObject("content", *object)) {
      delete object;
      return false;
    }
    m_pObject = object;
    return true;
  }

  I* GetObject() const { return m_pObject; }
  // Hands the object to the caller.
  I* DetachObject() {
    I* object = m_pObject;
    m_pObject = nullptr;
    return object;
  }

 private:
  I* m_pObject = nullptr;
};

// The typed-pointer record of object under key.
inline bool WriteRuntimeObject(IWriteDataStream& stream, const char* key, const ITypeSerializable* object) {
  return stream.WriteObject(key, CTypeSerializer(object));
}

// Reads the record under key into object (a new object the caller owns, or
// null); the read's result.
template <class I>
bool ReadRuntimeObject(const IReadDataStream& stream, const char* key, I*& object) {
  TRuntimeDeSerializer<I> reader;
  const bool result = stream.ReadObject(key, reader);
  object = reader.DetachObject();
  return result;
}

}  // namespace Vexa::Serialization
