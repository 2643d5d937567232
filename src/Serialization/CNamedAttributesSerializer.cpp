/*
 * Converts an attribute set to and from a counted list of name and value records. Writing walks
 * the set through two parallel iterators; reading clears the set and then adds the entries one by
 * one, so a failed read can leave part of them in place.
 */
#include "Serialization/CNamedAttributesSerializer.h"

#include <memory>

#include "Serialization/CEntryProbe.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"
#include "Serialization/TSerializableNamedValue.h"

namespace Vexa::Serialization {

using CNamedText = TSerializableNamedValue<Core::CCharString>;

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const {
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(m_attributes.CreateNamesIterator());
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(m_attributes.CreateValuesIterator());
  // Nothing is written in this case, not even the count, which the reader takes as an empty set.
  if (!names || !values) return true;

  int count = 0;
  // The count precedes the entries in the record, so the names are walked once just for it and
  // restarted below.
  for (names->GoToFirst(); !names->IsEnd(); names->Next()) ++count;
  bool result = stream.WriteInt("count", count);

  int index = 0;
  // A name is paired with the value at the same position, so both iterators must run in the same
  // order.
  for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd() && !values->IsEnd();
       names->Next(), values->Next()) {
    const CNamedText entry(names->GetCurrent(), Core::CCharString(values->GetCurrent()));
    const bool written = stream.WriteObject(MakeIndexedKey("", index).GetText(), entry);
    result = result && written;
    ++index;
  }
  return result;
}

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream) {
  m_attributes.Clear();
  int count = 0;
  if (!stream.ReadInt("count", count)) return true;
  if (!IsStoredCountValid(count)) return false;
  bool result = true;
  for (int i = 0; i < count; ++i) {
    CNamedText entry;
    CEntryProbe probe(entry);
    if (stream.ReadObject(MakeIndexedKey("", i).GetText(), probe)) {
      m_attributes.SetValue(entry.GetName().GetText(), entry.GetValue().GetText());
      continue;
    }
    result = false;
    // With a count of 4 and entry "2" missing, "0" and "1" stay in the set and "3" is not tried.
    // If "2" were corrupt instead, "3" would still be read.
    if (!probe.WasReached()) break;  // the set ends early
  }
  return result;
}

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const {
  // The temporary only refers to this set and is gone when the statement ends.
  return CNamedAttributesSerializer(*this).Serialize(stream);
}

bool CSerializableNamedAttributes::DeSerialize(const IReadDataStream& stream) {
  return CNamedAttributesDeSerializer(*this).DeSerialize(stream);
}

}  // namespace Vexa::Serialization
