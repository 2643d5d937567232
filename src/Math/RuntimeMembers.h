#pragma once

#include <vector>

#include "Serialization/CTypeSerializer.h"
#include "Serialization/IDeSerialize.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/ISerialize.h"
#include "Serialization/ITypeSerializable.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"

namespace Vexa::Math {

// How the math objects store their function members: each member is a typed
// record ("isNull", "type", "content") created again through the factory
// registry from its class identifier; lists are a count under prefix +
// "Count" and one entry per item under prefix + decimal index.

// The typed record of member (null: "isNull" only) under key.
bool WriteMember(Serialization::IWriteDataStream& stream, const char* key,
                 const Serialization::ITypeSerializable* member);

// The nesting of the member reads running on this thread.
int& StoredMemberDepth();

// How deep stored members may nest (a composition of compositions...): a
// stored function comes from presets and host projects, and each level of
// reading takes stack. Above the deepest tree the formula builders make
// (72 levels), so every curve a skin can build still reads back.
constexpr int kMaxStoredMemberDepth = 128;

// Reads one member record, failing (with no object) past kMaxStoredMemberDepth.
template <class I>
bool ReadMemberRecord(const Serialization::IReadDataStream& stream, const char* key, I*& created) {
  created = nullptr;
  struct CDepth {
    CDepth() { ++StoredMemberDepth(); }
    ~CDepth() { --StoredMemberDepth(); }
  } depth;
  if (StoredMemberDepth() > kMaxStoredMemberDepth) return false;
  return Serialization::ReadRuntimeObject(stream, key, created);
}

// A member the owner cannot work without: true only when the record names a
// class registered as I and the object read itself. A record marked null
// counts as a failure, so callers keep their default instead of a null member.
template <class I>
bool ReadRequiredMember(const Serialization::IReadDataStream& stream, const char* key, I*& member) {
  member = nullptr;
  I* created = nullptr;
  const bool read = ReadMemberRecord(stream, key, created);
  if (read && created) {
    member = created;
    return true;
  }
  delete created;
  return false;
}

// A member that may be null: true for a null record as well.
template <class I>
bool ReadOptionalMember(const Serialization::IReadDataStream& stream, const char* key, I*& member) {
  member = nullptr;
  I* created = nullptr;
  const bool read = ReadMemberRecord(stream, key, created);
  if (read) {
    member = created;
    return true;
  }
  delete created;
  return false;
}

// Writes count typed records of items (null entries as null records).
template <class I>
class TMembersListSerializer : public virtual Serialization::ISerialize {
 public:
  TMembersListSerializer(const char* prefix, I* const* items, int count)
      : m_prefix(prefix), m_items(items), m_count(count) {}

  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    bool result = stream.WriteInt(Serialization::MakeCountKey(m_prefix).GetText(), m_count);
    for (int i = 0; i < m_count; ++i)
      result =
          WriteMember(stream, Serialization::MakeIndexedKey(m_prefix, i).GetText(), m_items[i]) && result;
    return result;
  }

 private:
  const char* m_prefix;
  I* const* m_items;
  int m_count;
};

// Reads a list of typed records (null entries allowed), all or nothing: a
// count outside 0..maxCount or a missing or unreadable entry fails the read
// and deletes what was created. On success the caller takes the items with
// Detach; what is left dies with the deserializer.
template <class I>
class TMembersListDeSerializer : public virtual Serialization::IDeSerialize {
 public:
  TMembersListDeSerializer(const char* prefix, int maxCount) : m_prefix(prefix), m_maxCount(maxCount) {}
  TMembersListDeSerializer(const TMembersListDeSerializer&) = delete;
  TMembersListDeSerializer& operator=(const TMembersListDeSerializer&) = delete;
  ~TMembersListDeSerializer() override { DeleteItems(); }

  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    DeleteItems();
    int count = -1;
    if (!stream.ReadInt(Serialization::MakeCountKey(m_prefix).GetText(), count)) return false;
    if (!Serialization::IsStoredCountValid(count) || count > m_maxCount) return false;
    // Grown as entries are read: a damaged count must not reserve memory.
    for (int i = 0; i < count; ++i) {
      I* item = nullptr;
      if (!ReadOptionalMember(stream, Serialization::MakeIndexedKey(m_prefix, i).GetText(), item)) {
        DeleteItems();
        return false;
      }
      m_items.push_back(item);
    }
    return true;
  }

  int GetCount() const { return static_cast<int>(m_items.size()); }
  I* GetAt(int index) const { return m_items[static_cast<size_t>(index)]; }
  // Hands the items over; the deserializer forgets them.
  std::vector<I*> Detach() {
    std::vector<I*> items;
    items.swap(m_items);
    return items;
  }

 private:
  void DeleteItems() {
    for (I* item : m_items) delete item;
    m_items.clear();
  }

  const char* m_prefix;
  int m_maxCount;
  std::vector<I*> m_items;
};

}  // namespace Vexa::Math
