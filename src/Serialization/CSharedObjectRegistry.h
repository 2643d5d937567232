#pragma once

#include <string>
#include <unordered_map>

#include "Containers/CTextKeyHash.h"
#include "Serialization/CSharedObjectHolder.h"

namespace Vexa::Serialization {

// Shared objects by the exact text they were built from (a file path,
// compared byte for byte: texts differing in letter case are two entries).
// The registry refers to the holders and counts nothing: whoever inserts a
// holder gives it the entry's reference, and removes the entry before the
// last release. Holders left at destruction are not touched.
//
// The process-wide map of the shared skin models is GetSharedModels(); it is
// used only on the process-wide message-loop thread, the registry has no lock.
//
//   CSharedObjectHolder* holder = registry.Find(path);
//   if (holder) holder->AddReference();
//   else registry.Insert(path, new CSharedObjectHolder(...));
class CSharedObjectRegistry {
 public:
  CSharedObjectRegistry() = default;
  CSharedObjectRegistry(const CSharedObjectRegistry&) = delete;
  CSharedObjectRegistry& operator=(const CSharedObjectRegistry&) = delete;

  // Null for a null or unknown text.
  CSharedObjectHolder* Find(const char* key) const;
  // False, and nothing changes, for a null key or holder or a key in use.
  bool Insert(const char* key, CSharedObjectHolder* holder);
  // The holder that was under key (null when none); it is not released.
  CSharedObjectHolder* Remove(const char* key);
  int GetCount() const { return static_cast<int>(m_holders.size()); }

  // Built the first time it is asked for (the module's load-time work asks
  // right after the registrations of the one-variable functions), destroyed
  // at unload.
  static CSharedObjectRegistry& GetSharedModels();

 private:
  std::unordered_map<std::string, CSharedObjectHolder*, Containers::CTextKeyHash> m_holders;
};

}  // namespace Vexa::Serialization
