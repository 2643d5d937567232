/*
 * Collects the values of one state while comparing them with an earlier snapshot. A write looks up
 * the holder the previous snapshot has for the key, then either adds a reference to it or stores a
 * new holder and marks the snapshot as changed. Nested objects are written into a nested snapshot
 * first and compared by its result. Each map entry owns one reference, so snapshots can be
 * destroyed independently of the values they share, but the plain pointer to the previous snapshot
 * has to be valid while writing.
 */
#include "Serialization/CIncrementalMemDataObject.h"

#include <vector>

#include "Serialization/CSharedObjectHolder.h"
#include "Serialization/IDeSerialize.h"
#include "Serialization/ISerialize.h"
#include "Serialization/TValuesWriter.h"

namespace Vexa::Serialization {

// ---------------------------------------------------------------------------
// CIncrementalDataBuffer

CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& identical) {
  // Null when the key is new or held another kind before; the nested snapshot then starts as not
  // identical and is kept as a new value.
  const CIncrementalMemDataObject* previousNested = previous ? previous->GetNestedObject() : nullptr;
  CIncrementalMemDataObject* nested = new CIncrementalMemDataObject(previousNested);
  m_value.SetObject(nested);
  const bool result = object.Serialize(*nested);
  identical = nested->IsIdentical();
  return result;
}

// ---------------------------------------------------------------------------
// CIncrementalMemDataObject

CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* previous)
    : m_pPrevious(previous), m_identical(previous != nullptr) {}

CIncrementalMemDataObject::~CIncrementalMemDataObject() {
  // Gives up only this snapshot's references; a value that another snapshot also holds stays
  // alive.
  for (auto& item : m_items) item.second->Release();
}

void CIncrementalMemDataObject::DetachPreviousTree() {
  // A work list rather than recursion: a state may nest deeply.
  std::vector<CIncrementalMemDataObject*> pending(1, this);
  while (!pending.empty()) {
    CIncrementalMemDataObject* snapshot = pending.back();
    pending.pop_back();
    snapshot->DetachPrevious();
    for (auto& item : snapshot->m_items) {
      CIncrementalDataBuffer* buffer = item.second->GetObject();
      CIncrementalMemDataObject* nested = buffer ? buffer->GetNestedObject() : nullptr;
      if (nested) pending.push_back(nested);
    }
  }
}

bool CIncrementalMemDataObject::HasValue(const char* key) const { return key && m_items.count(key) != 0; }

void CIncrementalMemDataObject::Clear() {
  for (auto& item : m_items) item.second->Release();
  m_items.clear();
  // The link to the previous snapshot is kept, so ResetIdentical can start a new comparison with
  // it.
  m_identical = false;
}

// The identity flag is left alone: a key that is removed and not written again shows up in
// IsIdentical as a smaller count.
bool CIncrementalMemDataObject::RemoveValue(const char* key) {
  if (!key) return true;
  auto it = m_items.find(key);
  if (it != m_items.end()) {
    CSharedObjectHolder* holder = it->second;
    m_items.erase(it);
    holder->Release();
  }
  return true;
}

bool CIncrementalMemDataObject::IsIdentical() const {
  // Every key written while identical was found in the previous snapshot, so
  // equal counts mean equal key sets.
  return m_identical && m_pPrevious && m_items.size() == m_pPrevious->m_items.size();
}

const CSharedObjectHolder* CIncrementalMemDataObject::FindHolder(const char* key) const {
  if (!key) return nullptr;
  auto it = m_items.find(key);
  return it == m_items.end() ? nullptr : it->second;
}

bool CIncrementalMemDataObject::WriteValues(IWriteDataStream& stream) const {
  bool result = true;
  for (const auto& item : m_items) {
    const CIncrementalDataBuffer* buffer = item.second ? item.second->GetObject() : nullptr;
    if (!buffer) continue;
    // Kept in a local so that one failed write does not stop the remaining values from being
    // written.
    const bool written = WriteTypedValue(stream, item.first.c_str(), buffer->GetValue());
    result = result && written;
  }
  return result;
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::FindBuffer(const char* key) const {
  const CSharedObjectHolder* holder = FindHolder(key);
  return holder ? holder->GetObject() : nullptr;
}

CSharedObjectHolder* CIncrementalMemDataObject::FindPreviousHolder(const char* key) const {
  return m_pPrevious ? const_cast<CSharedObjectHolder*>(m_pPrevious->FindHolder(key)) : nullptr;
}

void CIncrementalMemDataObject::Insert(const char* key, CSharedObjectHolder* holder) {
  m_items.emplace(key, holder);
}

bool CIncrementalMemDataObject::StoreValue(const char* key, const CValue& value) {
  if (!key) return false;
  // Needed because Insert does not overwrite: emplace would keep the old entry and the new
  // reference would be lost. The previous snapshot has its own reference, so its value is not
  // affected.
  RemoveValue(key);
  CSharedObjectHolder* previous = FindPreviousHolder(key);
  // If the previous value is 5, writing 5 shares its holder, and writing 6 goes on to a new one.
  // The flag then stays false even if 5 is written again later.
  if (previous && previous->GetObject() && value.IsIn(*previous->GetObject())) {
    previous->AddReference();
    Insert(key, previous);
    return true;
  }
  m_identical = false;
  CSharedObjectHolder* holder = new CSharedObjectHolder(new CIncrementalDataBuffer());
  if (!value.SetInto(*holder->GetObject())) {
    // The entry was removed above, so a failed set leaves the key absent; releasing the holder's
    // only reference frees the new buffer.
    holder->Release();
    return false;
  }
  Insert(key, holder);
  return true;
}

bool CIncrementalMemDataObject::WriteObject(const char* key, const ISerialize& object) {
  if (!key) return false;
  RemoveValue(key);
  CSharedObjectHolder* previous = FindPreviousHolder(key);
  CSharedObjectHolder* holder = new CSharedObjectHolder(new CIncrementalDataBuffer());
  bool childIdentical = false;
  // Whether the object changed is known only after it has been written in full, so a new holder is
  // always filled first.
  const bool result =
      holder->GetObject()->SetObject(object, previous ? previous->GetObject() : nullptr, childIdentical);
  if (!result) {
    m_identical = false;
    holder->Release();
    return false;
  }
  // The new copy served only for the comparison. It is dropped and the entry refers to the
  // previous holder, so an unchanged subtree is stored once.
  if (childIdentical && previous) {
    holder->Release();
    previous->AddReference();
    holder = previous;
  } else {
    m_identical = false;
  }
  Insert(key, holder);
  return true;
}

}  // namespace Vexa::Serialization
