#pragma once

#include "Serialization/IndexedKeys.h"
#include "Serialization/TStreamValue.h"

namespace Vexa::Serialization {

// List record: prefix + "Count" (int), then item i, in list order, under
// prefix + i. L is a standard list (push_back, iteration in order).

template <class L>
class TStdContainerSerializer : public virtual ISerialize {
 public:
  TStdContainerSerializer(const L& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

  bool Serialize(IWriteDataStream& stream) const override {
    bool result = stream.WriteInt(MakeCountKey(m_prefix).GetText(), static_cast<int>(m_list.size()));
    int index = 0;
    for (const auto& item : m_list) {
      const bool written = TStreamValue<typename L::value_type>::Write(
          stream, MakeIndexedKey(m_prefix, index).GetText(), item);
      result = result && written;
      ++index;
    }
    return result;
  }

 private:
  const L& m_list;
  const char* m_prefix;
};

// Appends the stored items to the list (which is not cleared): each is a
// fresh E that reads itself and is appended as a copy. A missing, negative or
// absurd count (above kMaxStoredCount) answers false; reading stops at the
// first item that cannot be read, the items before it kept.
template <class E, class L>
class TStdContainerDeSerializer : public virtual IDeSerialize {
 public:
  TStdContainerDeSerializer(L& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

  bool DeSerialize(const IReadDataStream& stream) override {
    int count = 0;
    if (!stream.ReadInt(MakeCountKey(m_prefix).GetText(), count) || !IsStoredCountValid(count)) return false;
    for (int i = 0; i < count; ++i) {
      E item;
      if (!TStreamValue<E>::Read(stream, MakeIndexedKey(m_prefix, i).GetText(), item)) return false;
      m_list.push_back(item);
    }
    return true;
  }

 private:
  L& m_list;
  const char* m_prefix;
};

}  // namespace Vexa::Serialization
