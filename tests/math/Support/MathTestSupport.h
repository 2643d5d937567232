#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

namespace MathTest {

// One creatable math class: its class identifier and the interface it is
// created as besides itself.
struct SMathClass {
  const char* name;
  const char* classId;
  const char* interfaceId;
};

// Registers every creatable math class as itself and as its interface, once
// per process (the registry is process-wide).
void RegisterMathFactories();
const std::vector<SMathClass>& GetMathClasses();

// The document text of an XML data object that holds object's typed record
// under "object".
std::string StoreTypedRecord(const Vexa::Serialization::ITypeSerializable* object);

// Parses text and reads the record under "object" through the registry as I.
// readResult receives the read's result; null when nothing was created.
template <class I>
std::unique_ptr<I> LoadTypedRecord(const std::string& text, bool* readResult = nullptr) {
  Vexa::Serialization::CXmlDataObject xml("Test");
  I* object = nullptr;
  bool result = xml.FromText(text.c_str(), static_cast<int>(text.size()));
  result = result && Vexa::Serialization::ReadRuntimeObject(xml, "object", object);
  if (readResult) *readResult = result;
  return std::unique_ptr<I>(object);
}

// Stores object and creates it again from its class identifier.
template <class I>
std::unique_ptr<I> RoundTrip(const I& object) {
  return LoadTypedRecord<I>(StoreTypedRecord(&object));
}

// Stores object's typed record in a memory data object and reads it back.
template <class I>
std::unique_ptr<I> RoundTripInMemory(const I& object, bool* readResult = nullptr) {
  Vexa::Serialization::CMemDataObject memory;
  I* back = nullptr;
  const bool result = Vexa::Serialization::WriteRuntimeObject(memory, "object", &object) &&
                      Vexa::Serialization::ReadRuntimeObject(memory, "object", back);
  if (readResult) *readResult = result;
  return std::unique_ptr<I>(back);
}

// The text of an XML data object after object.Serialize wrote into it; and
// the reverse, reading an object from such a text.
std::string StoreObject(const Vexa::Serialization::ISerialize& object);
bool LoadObject(const std::string& text, Vexa::Serialization::IDeSerialize& object);

// NaN matches NaN, infinities match exactly, a zero tolerance compares
// exactly (sign of zero included), else |actual - expected| <= tolerance *
// max(1, |expected|).
bool Matches(double actual, double expected, double tolerance);

}  // namespace MathTest

namespace MathTest {

// A curve of constant value that counts its destructions and logs its
// evaluations; its class identifier is registered nowhere.
class CTrackedFunction : public virtual Vexa::Math::IFunction {
 public:
  explicit CTrackedFunction(float value, int* destroyed = nullptr, std::vector<float>* log = nullptr)
      : m_value(value), m_destroyed(destroyed), m_log(log) {}
  ~CTrackedFunction() override {
    if (m_destroyed) ++*m_destroyed;
  }
  float GetValue(float) const override {
    if (m_log) m_log->push_back(m_value);
    return m_value;
  }
  Vexa::Math::IFunction* Clone() const override { return new CTrackedFunction(m_value, m_destroyed, m_log); }
  const char* GetTypeID() const override { return "{0D0D0D0D-1111-4222-8333-444455556666}"; }
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    return stream.WriteFloat("value", m_value);
  }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
    return stream.ReadFloat("value", m_value);
  }

 private:
  float m_value;
  int* m_destroyed;
  std::vector<float>* m_log;
};

// Writes a scripted record for reading tests: under each key a typed record
// (null object: a null record) or an int.
class CRecordWriter : public Vexa::Serialization::ISerialize {
 public:
  CRecordWriter& Member(const char* key, const Vexa::Serialization::ITypeSerializable* object) {
    m_entries.push_back({key, object, 0, kMember});
    return *this;
  }
  CRecordWriter& Int(const char* key, int value) {
    m_entries.push_back({key, nullptr, value, kInt});
    return *this;
  }
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    bool result = true;
    for (const SEntry& e : m_entries) {
      if (e.kind == kMember)
        result = Vexa::Serialization::WriteRuntimeObject(stream, e.key, e.object) && result;
      else
        result = stream.WriteInt(e.key, e.value) && result;
    }
    return result;
  }

 private:
  enum EKind { kMember, kInt };
  struct SEntry {
    const char* key;
    const Vexa::Serialization::ITypeSerializable* object;
    int value;
    EKind kind;
  };
  std::vector<SEntry> m_entries;
};

}  // namespace MathTest
