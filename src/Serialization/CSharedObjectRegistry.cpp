/*
 * Finds, adds and drops holder pointers in a hash map, leaving their reference counts to the
 * callers.
 */
#include "Serialization/CSharedObjectRegistry.h"

namespace Vexa::Serialization {

CSharedObjectHolder* CSharedObjectRegistry::Find(const char* key) const {
  if (!key) return nullptr;
  // The null check has to come first, since find builds a std::string from key.
  auto found = m_holders.find(key);
  return found == m_holders.end() ? nullptr : found->second;
}

bool CSharedObjectRegistry::Insert(const char* key, CSharedObjectHolder* holder) {
  if (!key || !holder) return false;
  // emplace keeps an existing entry and reports false in second.
  return m_holders.emplace(key, holder).second;
}

CSharedObjectHolder* CSharedObjectRegistry::Remove(const char* key) {
  if (!key) return nullptr;
  auto found = m_holders.find(key);
  if (found == m_holders.end()) return nullptr;
  CSharedObjectHolder* holder = found->second;
  m_holders.erase(found);
  return holder;
}

CSharedObjectRegistry& CSharedObjectRegistry::GetSharedModels() {
  static CSharedObjectRegistry sharedModels;
  return sharedModels;
}

}  // namespace Vexa::Serialization
