#pragma once

#include "Core/TDynamicVector.h"
#include "Serialization/IndexedKeys.h"
#include "Serialization/TStreamValue.h"

#include <vector>

namespace Vexa::Serialization {

// Vector record: prefix + "Count" (int), then item i under prefix + i. Items
// are written with the typed operation of their type (see TStreamValue).
// Serializers are made on the stack around one write or read and own nothing.

template <class V, class G = Core::CStepGrowthStrategy>
class TVectorSerializer : public virtual ISerialize {
 public:
  using Vector = Core::TNCDynamicVector<V, G>;

  TVectorSerializer(const Vector& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

  bool Serialize(IWriteDataStream& stream) const override {
    const int count = m_vector.GetSize();
    bool result = stream.WriteInt(MakeCountKey(m_prefix).GetText(), count);
    for (int i = 0; i < count; ++i) {
      const bool written = TStreamValue<V>::Write(stream, MakeIndexedKey(m_prefix, i).GetText(), m_vector[i]);
      result = result && written;
    }
    return result;
  }

 private:
  const Vector& m_vector;
  const char* m_prefix;
};

// Reads into the items the vector already has (the count is not read): items
// whose key is missing keep their values, and the result is false then.
template <class V, class G = Core::CStepGrowthStrategy>
class TVectorDeSerializer : public virtual IDeSerialize {
 public:
  using Vector = Core::TNCDynamicVector<V, G>;

  TVectorDeSerializer(Vector& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

  bool DeSerialize(const IReadDataStream& stream) override {
    bool result = true;
    for (int i = 0; i < m_vector.GetSize(); ++i) {
      const bool read = TStreamValue<V>::Read(stream, MakeIndexedKey(m_prefix, i).GetText(), m_vector[i]);
      result = result && read;
    }
    return result;
  }

 protected:
  Vector& m_vector;
  const char* m_prefix;
};

// Reads prefix + "Count" items and makes them the vector's (it may shrink);
// item i starts as the vector's item i where there is one. A missing, negative
// or absurd count (above kMaxStoredCount) or an item that cannot be read
// answers false with the vector unchanged. The items are gathered as they are
// read, so a damaged count costs nothing: nothing is sized to it up front.
template <class V, class G = Core::CStepGrowthStrategy>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V, G> {
  using Base = TVectorDeSerializer<V, G>;

 public:
  TDynamicVectorDeSerializer(typename Base::Vector& vector, const char* prefix) : Base(vector, prefix) {}

  bool DeSerialize(const IReadDataStream& stream) override {
    int count = 0;
    if (!stream.ReadInt(MakeCountKey(this->m_prefix).GetText(), count) || !IsStoredCountValid(count))
      return false;
    std::vector<V> items;
    for (int i = 0; i < count; ++i) {
      items.push_back(i < this->m_vector.GetSize() ? this->m_vector[i] : V());
      if (!TStreamValue<V>::Read(stream, MakeIndexedKey(this->m_prefix, i).GetText(), items.back()))
        return false;
    }
    this->m_vector.SetSize(count, true);
    for (int i = 0; i < count; ++i) this->m_vector[i] = items[static_cast<size_t>(i)];
    return true;
  }
};

// The vector as the nested object of key.
template <class V, class G>
bool WriteVector(IWriteDataStream& stream, const Core::TNCDynamicVector<V, G>& vector, const char* key,
                 const char* prefix) {
  return stream.WriteObject(key, TVectorSerializer<V, G>(vector, prefix));
}

// Reads into the items the vector already has (see TVectorDeSerializer).
template <class V, class G>
bool ReadVector(const IReadDataStream& stream, Core::TNCDynamicVector<V, G>& vector, const char* key,
                const char* prefix) {
  TVectorDeSerializer<V, G> reader(vector, prefix);
  return stream.ReadObject(key, reader);
}

}  // namespace Vexa::Serialization
