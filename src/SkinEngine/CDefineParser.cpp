/*
 * Keeps a map from defined names to attribute sets that it allocates and deletes itself. Define
 * fills the map, and ResolveDefinition merges a set into an element and returns its base type.
 * Resolution goes one level per call: a base type that is itself a defined name is not followed
 * here. For storage, each map entry is wrapped in a short-lived CDefinitionEntry that writes or
 * reads one name with its set.
 */
#include "SkinEngine/CDefineParser.h"

#include <cstring>
#include <memory>

#include "Serialization/CNamedAttributesSerializer.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"
#include "SkinEngine/AttributeReaders.h"

namespace Vexa::SkinEngine {

namespace {

// Kind 0 goes with refused definitions, kind 1 with an override that was carried out.
void LogWithName(Core::IMessageLog* log, int kind, const char* name, const char* sentence) {
  if (!log) return;
  Core::CCharString text(name);
  text.Append(sentence);
  log->Log(kind, text.GetText(), 0);
}

// {"name", "value": attribute set}
class CDefinitionEntry : public virtual Serialization::ISerializable {
 public:
  // The name is copied but the attributes are only referenced, so the set must outlive the entry.
  // Reading fills that set directly.
  CDefinitionEntry(const char* name, Containers::CNamedAttributes& attributes)
      : m_name(name), m_attributes(attributes) {}

  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    return stream.WriteString("name", m_name.c_str()) &&
           stream.WriteObject("value", Serialization::CNamedAttributesSerializer(m_attributes));
  }
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    char* name = nullptr;
    if (!stream.ReadString("name", name)) return false;
    m_name = name;
    // ReadString hands over an array the caller must free; m_name has its own copy by now.
    delete[] name;
    Serialization::CNamedAttributesDeSerializer reader(m_attributes);
    return stream.ReadObject("value", reader);
  }
  const std::string& GetName() const { return m_name; }

 private:
  std::string m_name;
  Containers::CNamedAttributes& m_attributes;
};

}  // namespace

CDefineParser::CDefineParser(Core::IMessageLog* log) : m_pLog(log) {}

CDefineParser::~CDefineParser() { Clear(); }

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes) {
  if (!name) return;
  auto it = m_definitions.find(name);
  if (it == m_definitions.end()) {
    CreateDefinition(name, attributes);
    return;
  }
  // The stored set is emptied and refilled in place, so attributes must not be that same set. The
  // base_type checks of CreateDefinition are not run on this path.
  it->second->Clear();
  CopyAttributes(&attributes, *it->second);
  LogWithName(m_pLog, 1, name,
              ": this element has already been defined. The new definition overrides the previous one.");
}

void CDefineParser::CreateDefinition(const char* name, const Containers::IConstNamedAttributes& attributes) {
  const char* baseType = attributes.GetValue("base_type");
  if (!baseType) {
    LogWithName(m_pLog, 0, name, ": invalid definition, the mandatory 'base_type' attribute is not defined");
    return;
  }
  // Resolving such a definition would return the name it started from, so following base types
  // would get nowhere.
  if (std::strcmp(baseType, name) == 0) {
    LogWithName(m_pLog, 0, name, ": base_type cannot be the same as the defined element name.");
    return;
  }
  // Held by a unique_ptr so that the set is freed if copying throws; the map takes ownership
  // afterwards.
  std::unique_ptr<Containers::CNamedAttributes> copy(new Containers::CNamedAttributes);
  CopyAttributes(&attributes, *copy);
  m_definitions[name] = copy.release();
}

const Containers::CNamedAttributes* CDefineParser::Find(const char* name) const {
  // A null name must stop here, since the lookup builds a std::string key from it.
  if (!name) return nullptr;
  auto it = m_definitions.find(name);
  return it == m_definitions.end() ? nullptr : it->second;
}

// The element's own values win. With a definition of base_type "Button" and width "10", an element
// with width "20" keeps "20", gains base_type and gets "Button" back. The returned text comes from
// the stored definition, so use it before that is redefined, undefined or cleared.
const char* CDefineParser::ResolveDefinition(const char* name,
                                             Containers::INamedAttributes& attributes) const {
  const Containers::CNamedAttributes* definition = Find(name);
  if (!definition) return nullptr;
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(definition->CreateNamesIterator());
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(definition->CreateValuesIterator());
  for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd() && !values->IsEnd();
       names->Next(), values->Next())
    if (!attributes.GetValue(names->GetCurrent()))
      attributes.SetValue(names->GetCurrent(), values->GetCurrent());
  return definition->GetValue("base_type");
}

// Looks up the base type without merging defaults into an element.
const char* CDefineParser::GetBaseType(const char* name) const {
  const Containers::CNamedAttributes* definition = Find(name);
  return definition ? definition->GetValue("base_type") : nullptr;
}

bool CDefineParser::IsDefined(const char* name) const { return Find(name) != nullptr; }

void CDefineParser::Undefine(const char* name) {
  if (!name) return;
  auto it = m_definitions.find(name);
  if (it == m_definitions.end()) return;
  // The map holds plain pointers, so the set must be deleted before its entry is erased.
  delete it->second;
  m_definitions.erase(it);
}

void CDefineParser::Clear() {
  for (auto& entry : m_definitions) delete entry.second;
  m_definitions.clear();
}

bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const {
  if (!stream.WriteInt("itemsCount", GetCount())) return false;
  int index = 0;
  // The map is unordered, so item numbers do not reflect the order of definition; reading relies
  // on the stored names instead.
  for (const auto& entry : m_definitions) {
    const CDefinitionEntry item(entry.first.c_str(), *entry.second);
    if (!stream.WriteObject(Serialization::MakeIndexedKey("item", index++).GetText(), item)) return false;
  }
  return true;
}

// Adds to the current definitions without clearing them. A failure part way answers false but
// keeps the items already added.
bool CDefineParser::DeSerialize(const Serialization::IReadDataStream& stream) {
  int count = 0;
  if (!stream.ReadInt("itemsCount", count) || !Serialization::IsStoredCountValid(count)) return false;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<Containers::CNamedAttributes> attributes(new Containers::CNamedAttributes);
    CDefinitionEntry item("", *attributes);
    if (!stream.ReadObject(Serialization::MakeIndexedKey("item", i).GetText(), item)) return false;
    // Ownership passes to the map only for a new name; otherwise the set is freed at the end of
    // this round. If a name is stored twice, the first one counts.
    if (!Find(item.GetName().c_str())) m_definitions[item.GetName()] = attributes.release();
  }
  return true;
}

}  // namespace Vexa::SkinEngine
