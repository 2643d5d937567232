#pragma once

#include <string>
#include <unordered_map>

#include "Containers/CTextKeyHash.h"
#include "Serialization/IReadWriteDataStream.h"
#include "Serialization/TBufferReaders.h"
#include "Serialization/TBufferWriters.h"
#include "Serialization/TTypedBuffer.h"

namespace Vexa::Serialization {

class CIncrementalMemDataObject;
class CSharedObjectHolder;
class ISerialize;

// One value of an undo snapshot: the kinds of CDataBuffer, with a nested
// object held as a snapshot of its own that is compared with the previous
// snapshot's nested object of the same key.
class CIncrementalDataBuffer final : public TTypedBuffer<CIncrementalMemDataObject> {
 public:
  CIncrementalDataBuffer() = default;
  ~CIncrementalDataBuffer() override;

  // The nested snapshot of a kind-object value, or null.
  const CIncrementalMemDataObject* GetNestedObject() const { return m_value.GetObject(); }
  CIncrementalMemDataObject* GetNestedObject() { return m_value.GetObject(); }

  // Writes the object into a new nested snapshot built against the previous
  // buffer's nested snapshot (when that buffer holds one); identical tells
  // whether it matched it. Returns the object's own result.
  bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& identical);
};

// The data object an undo snapshot is written into. It is built against the
// previous snapshot (or null) and shares with it, through one reference-counted
// holder, every value written equal to the previous value of the same key;
// nested objects are compared recursively and shared whole when nothing inside
// them changed. IsIdentical then tells whether the state equals the previous
// snapshot. Written once, then only read; the previous snapshot must outlive
// it or be detached first.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream,
                                  public TBufferReaders<CIncrementalDataBuffer>,
                                  public TBufferWriters<CIncrementalDataBuffer> {
 public:
  explicit CIncrementalMemDataObject(const CIncrementalMemDataObject* previous = nullptr);
  CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
  CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;
  ~CIncrementalMemDataObject() override;

  virtual bool HasValue(const char* key) const;
  // Also forgets the identity with the previous snapshot.
  virtual void Clear();
  virtual bool RemoveValue(const char* key);

  // True while every value written equals the previous snapshot's value of
  // the same key and both hold the same keys: a key dropped since the
  // previous snapshot is a change too, so undo can bring it back.
  bool IsIdentical() const;
  void ResetIdentical() { m_identical = m_pPrevious != nullptr; }
  void DetachPrevious() {
    m_pPrevious = nullptr;
    m_identical = false;
  }
  // DetachPrevious for this snapshot and every nested snapshot it holds: a
  // nested snapshot was built against the previous snapshot's nested one, so
  // it must be detached too before the previous snapshot goes. Nested
  // snapshots it shares with newer ones are detached for them as well.
  void DetachPreviousTree();

  const CIncrementalMemDataObject* GetPrevious() const { return m_pPrevious; }
  int GetItemsCount() const { return static_cast<int>(m_items.size()); }
  // The holder of a key's value, or null; for looking at what is shared.
  const CSharedObjectHolder* FindHolder(const char* key) const;

  // Writes every value into another data object, nested objects as nested
  // objects: a copy that shares nothing with this snapshot.
  bool WriteValues(IWriteDataStream& stream) const;

  bool WriteObject(const char* key, const ISerialize& object) override;

 private:
  using Items = std::unordered_map<std::string, CSharedObjectHolder*, Containers::CTextKeyHash>;

  const CIncrementalDataBuffer* FindBuffer(const char* key) const override;
  CSharedObjectHolder* FindPreviousHolder(const char* key) const;
  // Shares the previous holder when it holds the value written, otherwise
  // stores a new value.
  bool StoreValue(const char* key, const CValue& value) override;
  void Insert(const char* key, CSharedObjectHolder* holder);

  const CIncrementalMemDataObject* m_pPrevious;  // not owned
  Items m_items;                                 // one reference per entry
  bool m_identical;
};

}  // namespace Vexa::Serialization
