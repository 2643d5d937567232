/*
 * Keeps one holder per interface identifier in a map, answers lookups with the pointer inside the
 * holder, and deletes the holders when the object goes.
 */
#include "Runtime/CDynamicObject.h"

namespace Vexa::Runtime {

CDynamicObject::~CDynamicObject() {
  for (auto& entry : m_interfaces) delete entry.second;
  m_interfaces.clear();
}

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId) {
  // A failed emplace leaves the map untouched, so the refused holder has no other owner and is
  // deleted here. A null holder under a new identifier is accepted.
  if (!interfaceId || !m_interfaces.emplace(interfaceId, holder).second) {
    delete holder;
    return false;
  }
  return true;
}

const IRTTypeInfo& CDynamicObject::GetTypeInfo() const {
  return TTypeInfo<CDynamicObject>::GetInstance("CDynamicObject");
}

void* CDynamicObject::GetInterface(const char* interfaceId) {
  if (!interfaceId) return nullptr;
  auto it = m_interfaces.find(interfaceId);
  // An unknown identifier and an entry with a null holder give the same answer, null.
  return it == m_interfaces.end() || !it->second ? nullptr : it->second->GetPointer();
}

const void* CDynamicObject::GetConstInterface(const char* interfaceId) const {
  if (!interfaceId) return nullptr;
  auto it = m_interfaces.find(interfaceId);
  return it == m_interfaces.end() || !it->second ? nullptr : it->second->GetConstPointer();
}

}  // namespace Vexa::Runtime
