/*
 * Maps keys to separately owned buffers and can send them out in two forms. WriteValues replays
 * them under their own keys, as a target expects when it reads itself back, while Serialize writes
 * a counted list of name and item pairs that DeSerialize rebuilds.
 */
#include "Serialization/CMemDataObject.h"

#include "Core/CCharString.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CEntryProbe.h"
#include "Serialization/IndexedKeys.h"
#include "Serialization/TValuesWriter.h"

namespace Vexa::Serialization {

CMemDataObject::CMemDataObject() = default;

CMemDataObject::~CMemDataObject() { Clear(); }

bool CMemDataObject::HasValue(const char* key) const { return key && m_items.count(key) != 0; }

bool CMemDataObject::RemoveValue(const char* key) {
  if (key) m_items.erase(key);
  return true;
}

void CMemDataObject::Clear() { m_items.clear(); }

const CDataBuffer* CMemDataObject::FindValue(const char* key) const {
  if (!key) return nullptr;
  auto it = m_items.find(key);
  return it == m_items.end() ? nullptr : it->second.get();
}

CDataBuffer& CMemDataObject::Replace(const char* key) {
  std::unique_ptr<CDataBuffer>& slot = m_items[key];
  // The old value is destroyed here, before the new one is written, so a source passed to
  // WriteObject must not depend on it.
  slot.reset(new CDataBuffer());
  return *slot;
}

bool CMemDataObject::WriteObject(const char* key, const ISerialize& object) {
  // Unlike StoreValue, a failed write keeps the entry with whatever the object managed to write.
  return key && Replace(key).SetObject(object);
}

bool CMemDataObject::StoreValue(const char* key, const CValue& value) {
  if (!key) return false;
  if (value.SetInto(Replace(key))) return true;
  // Replace has already put an empty buffer under the key, which HasValue would report as a value.
  m_items.erase(key);
  return false;
}

bool CMemDataObject::WriteValues(IWriteDataStream& stream) const {
  bool result = true;
  for (const auto& item : m_items) {
    const bool written = WriteTypedValue(stream, item.first.c_str(), item.second->GetValue());
    result = result && written;
  }
  return result;
}

bool CMemDataObject::Serialize(IWriteDataStream& stream) const {
  bool result = stream.WriteInt("ItemsCount", static_cast<int>(m_items.size()));
  int index = 0;
  for (const auto& item : m_items) {
    const bool nameWritten =
        stream.WriteString(MakeIndexedKey("ItemName", index).GetText(), item.first.c_str());
    const bool itemWritten = stream.WriteObject(MakeIndexedKey("Item", index).GetText(), *item.second);
    result = result && nameWritten && itemWritten;
    // Advances after a failed write too, so a name and its item keep the same number.
    ++index;
  }
  return result;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream) {
  Clear();
  int count = 0;
  if (!stream.ReadInt("ItemsCount", count)) return false;
  if (!IsStoredCountValid(count)) return false;
  bool result = true;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CDataBuffer> buffer(new CDataBuffer());
    CEntryProbe probe(*buffer);
    const bool itemRead = stream.ReadObject(MakeIndexedKey("Item", i).GetText(), probe);
    // With a count of 3, a missing Item1 ends here with only the first entry kept; a corrupt Item1
    // is skipped and Item2 is still read. Both give false.
    if (!itemRead && !probe.WasReached()) return false;  // the list ends early
    char* name = nullptr;
    const bool nameRead = stream.ReadString(MakeIndexedKey("ItemName", i).GetText(), name);
    Core::CCharString nameText;
    // Attached before the test below, so the name of a skipped entry is handed over as well.
    nameText.Attach(name);
    if (!itemRead || !nameRead || !name) {
      result = false;
      continue;
    }
    // For a repeated name the first entry wins, and the result stays true.
    if (!HasValue(nameText.GetText())) m_items.emplace(nameText.GetText(), std::move(buffer));
  }
  return result;
}

}  // namespace Vexa::Serialization
