/*
 * Maps a joined class and interface identifier to the factory that builds that pair. Register
 * fills the map and keeps the first factory for a key; CreateAs looks the key up and hands the
 * request on to the factory found. Registration has to be finished before lookups start on other
 * threads, since nothing here locks.
 */
#include "Runtime/CObjectsFactory.h"

#include "System/CDiagnostics.h"

namespace Vexa::Runtime {

CObjectsFactory& CObjectsFactory::GetInstance() {
  // Built on first call, so a registration run by a static initialiser finds the map ready
  // whatever the order of source files.
  static CObjectsFactory instance;
  return instance;
}

// Both Register and CreateAs build their keys here, so the two must agree: class "A" as interface
// "B" gives "A-B", and "B" as "A" is a different key.
std::string CObjectsFactory::MakeKey(const char* classId, const char* interfaceId) {
  std::string key(classId);
  key += '-';
  key += interfaceId;
  return key;
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, IObjectFactory* factory) {
  // A null argument is turned down without a message and does not count in m_refusedCount, which
  // counts duplicates only.
  if (!classId || !interfaceId || !factory) return false;
  std::string key = MakeKey(classId, interfaceId);
  if (m_registry.emplace(key, factory).second) return true;
  // Two classes sharing an identifier is a programming error: stored objects
  // of the second would be read back as the first. Keep the first, say so.
  ++m_refusedCount;
  System::WriteDiagnostic(
      ("Vexa: the factory key '" + key + "' is already registered; the later registration is refused.")
          .c_str());
  return false;
}

int CObjectsFactory::GetRegisteredCount() const { return static_cast<int>(m_registry.size()); }

std::vector<std::string> CObjectsFactory::GetKeys() const {
  std::vector<std::string> keys;
  keys.reserve(m_registry.size());
  for (const auto& entry : m_registry) keys.push_back(entry.first);
  return keys;
}

void* CObjectsFactory::Create(const char* classId) { return CreateAs(classId, classId); }

void* CObjectsFactory::CreateAs(const char* classId, const char* interfaceId) {
  if (!classId || !interfaceId) return nullptr;
  auto it = m_registry.find(MakeKey(classId, interfaceId));
  if (it == m_registry.end()) return nullptr;
  // The factory compares both identifiers again, and it answers null when memory runs out, so null
  // does not prove that the pair is unregistered.
  return it->second->CreateAs(classId, interfaceId);
}

// Drops the pointers only; the factories are statics with their own lifetime.
CObjectsFactory::~CObjectsFactory() { m_registry.clear(); }

}  // namespace Vexa::Runtime
