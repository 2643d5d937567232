#include "Runtime/CObjectsFactory.h"

namespace Vexa {
namespace Runtime {

CObjectsFactory& CObjectsFactory::GetInstance() {
  static CObjectsFactory instance;
  return instance;
}

std::string CObjectsFactory::MakeKey(const char* classId, const char* interfaceId) {
  std::string key(classId);
  key += '-';
  key += interfaceId;
  return key;
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory) {
  if (!classId || !interfaceId || !factory) return false;
  return m_registry.emplace(MakeKey(classId, interfaceId), factory).second;
}

void* CObjectsFactory::Create(const char* classId) { return CreateAs(classId, classId); }

void* CObjectsFactory::CreateAs(const char* classId, const char* interfaceId) {
  if (!classId || !interfaceId) return nullptr;
  auto it = m_registry.find(MakeKey(classId, interfaceId));
  if (it == m_registry.end()) return nullptr;
  return it->second->CreateAs(classId, interfaceId);
}

CObjectsFactory::~CObjectsFactory() { m_registry.clear(); }

}  // namespace Runtime
}  // namespace Vexa
