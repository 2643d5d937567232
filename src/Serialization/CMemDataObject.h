#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "Containers/CTextKeyHash.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/IReadWriteDataStream.h"
#include "Serialization/ISerializable.h"
#include "Serialization/TBufferReaders.h"
#include "Serialization/TBufferWriters.h"

namespace Vexa::Serialization {

// The data object that keeps its values in memory, one CDataBuffer per key, to
// record a piece of state and replay it later without a file:
//     CMemDataObject memory;
//     state.Serialize(memory);
//     ...
//     state.DeSerialize(memory);
// It is serialisable itself, so it can be stored inside any other data object:
// "ItemsCount", then "ItemName<i>" (the key) and "Item<i>" (the buffer) for
// each entry, numbered in the map's own order.
class CMemDataObject : public virtual IReadWriteDataStream,
                       public TBufferReaders<CDataBuffer>,
                       public TBufferWriters<CDataBuffer>,
                       public virtual ISerializable {
 public:
  CMemDataObject();
  CMemDataObject(const CMemDataObject&) = delete;
  CMemDataObject& operator=(const CMemDataObject&) = delete;
  ~CMemDataObject() override;

  virtual bool HasValue(const char* key) const;
  // Always true (also when the key is absent).
  virtual bool RemoveValue(const char* key);
  virtual void Clear();

  int GetItemsCount() const { return static_cast<int>(m_items.size()); }
  // The buffer of a key, or null; the object keeps it.
  const CDataBuffer* FindValue(const char* key) const;

  // Writes every value into another data object under its own key (not the
  // stored form of Serialize), nested objects as nested objects.
  bool WriteValues(IWriteDataStream& stream) const;

  bool WriteObject(const char* key, const ISerialize& object) override;

  bool Serialize(IWriteDataStream& stream) const override;
  // Empties the object first. An "ItemsCount" that is negative or above
  // kMaxStoredCount fails at once; reading stops at the first entry that is
  // missing, and skips (and reports) entries that cannot be read.
  bool DeSerialize(const IReadDataStream& stream) override;

 private:
  using Items = std::unordered_map<std::string, std::unique_ptr<CDataBuffer>, Containers::CTextKeyHash>;

  const CDataBuffer* FindBuffer(const char* key) const override { return FindValue(key); }
  // A value whose set fails leaves the key absent.
  bool StoreValue(const char* key, const CValue& value) override;
  // A new buffer for the key, replacing the old value.
  CDataBuffer& Replace(const char* key);

  Items m_items;
};

}  // namespace Vexa::Serialization
