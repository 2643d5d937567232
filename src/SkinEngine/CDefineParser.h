#pragma once

#include <string>
#include <unordered_map>

#include "Containers/CNamedAttributes.h"
#include "Core/IMessageLog.h"
#include "Serialization/ISerializable.h"

namespace Vexa::SkinEngine {

// The element names a skin defines inside DEFINE: each stands for its
// "base_type" with default attributes. One per skin parser, emptied at the
// start and end of every parse. The log (not owned) may be null: nothing is
// reported then.
class CDefineParser : public virtual Serialization::ISerializable {
 public:
  explicit CDefineParser(Core::IMessageLog* log);
  ~CDefineParser() override;
  CDefineParser(const CDefineParser&) = delete;
  CDefineParser& operator=(const CDefineParser&) = delete;

  // A name met again replaces its defaults (warning); a new one goes through
  // CreateDefinition.
  virtual void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
  // Refuses a missing "base_type" and one equal to the name (errors).
  virtual void CreateDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);

  // Adds the defaults the element lacks and returns the base type; null when
  // the name is not defined (or a redefinition dropped its "base_type").
  const char* ResolveDefinition(const char* name, Containers::INamedAttributes& attributes) const;
  const char* GetBaseType(const char* name) const;
  bool IsDefined(const char* name) const;
  void Undefine(const char* name);
  void Clear();
  int GetCount() const { return static_cast<int>(m_definitions.size()); }

  // "itemsCount", then "item0"... each {"name", "value": {"count", "0"...}}.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A name already present keeps its definition.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 private:
  const Containers::CNamedAttributes* Find(const char* name) const;

  Core::IMessageLog* m_pLog;
  std::unordered_map<std::string, Containers::CNamedAttributes*> m_definitions;
};

}  // namespace Vexa::SkinEngine
