/*
 * Each read override notes its key first and then returns the inner stream's result unchanged, so
 * the list holds failed reads too, in call order and with repeats. Reads made inside a nested
 * object go to the inner stream's own data and aren't listed.
 */
#pragma once

#include <string>
#include <vector>

#include "Serialization/IReadDataStream.h"

namespace VexaTest {

// Forwards every read to a real data object and records the keys asked for,
// so a test sees how far a reader went.
class CSpyReadStream : public Vexa::Serialization::IReadDataStream {
 public:
  // Only a reference is kept, so the inner stream must outlive the spy.
  explicit CSpyReadStream(const Vexa::Serialization::IReadDataStream& inner) : m_inner(inner) {}

  const std::vector<std::string>& GetKeys() const { return m_keys; }

  bool ReadObject(const char* key, Vexa::Serialization::IDeSerialize& object) const override {
    return Note(key), m_inner.ReadObject(key, object);
  }
  bool ReadData(const char* key, unsigned char*& data, int& size) const override {
    return Note(key), m_inner.ReadData(key, data, size);
  }
  bool ReadString(const char* key, char*& text) const override {
    return Note(key), m_inner.ReadString(key, text);
  }
  bool ReadDouble(const char* key, double& value) const override {
    return Note(key), m_inner.ReadDouble(key, value);
  }
  bool ReadFloat(const char* key, float& value) const override {
    return Note(key), m_inner.ReadFloat(key, value);
  }
  bool ReadInt(const char* key, int& value) const override { return Note(key), m_inner.ReadInt(key, value); }
  bool ReadBool(const char* key, bool& value) const override {
    return Note(key), m_inner.ReadBool(key, value);
  }

 private:
  // A null key is stored as a marker, since building a std::string from a null pointer is
  // undefined. The method is const because the read overrides are, which is why m_keys is mutable.
  void Note(const char* key) const { m_keys.push_back(key ? key : "<null>"); }

  const Vexa::Serialization::IReadDataStream& m_inner;
  mutable std::vector<std::string> m_keys;
};

}  // namespace VexaTest
