#pragma once

#include "Serialization/ISerialize.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/TTypedValue.h"

namespace Vexa::Serialization {

// Writes a memory data object's values (O::WriteValues) into another data
// object as nested object, so a copy can be taken without the object's owner.
template <class O>
class TValuesWriter : public virtual ISerialize {
 public:
  explicit TValuesWriter(const O& values) : m_values(values) {}
  bool Serialize(IWriteDataStream& stream) const override { return m_values.WriteValues(stream); }

 private:
  const O& m_values;
};

// One stored value written back through the typed writer of its kind; an
// empty value writes nothing.
template <class O>
bool WriteTypedValue(IWriteDataStream& stream, const char* key, const TTypedValue<O>& value) {
  switch (value.GetType()) {
    case eDataObject:
      return value.GetObject() && stream.WriteObject(key, TValuesWriter<O>(*value.GetObject()));
    case eDataBool: {
      bool stored = false;
      return value.GetBool(stored) && stream.WriteBool(key, stored);
    }
    case eDataInt: {
      int stored = 0;
      return value.GetNumber(eDataInt, stored) && stream.WriteInt(key, stored);
    }
    case eDataFloat: {
      float stored = 0;
      return value.GetNumber(eDataFloat, stored) && stream.WriteFloat(key, stored);
    }
    case eDataDouble: {
      double stored = 0;
      return value.GetNumber(eDataDouble, stored) && stream.WriteDouble(key, stored);
    }
    case eDataString: {
      const bool hasText = value.GetBytes() && value.GetSize() > 0;
      return stream.WriteString(key, hasText ? reinterpret_cast<const char*>(value.GetBytes()) : nullptr);
    }
    case eDataBinary:
      return stream.WriteData(key, value.GetBytes(), value.GetSize());
    default:
      return true;
  }
}

}  // namespace Vexa::Serialization
