#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/IObjectFactory.h"

namespace Vexa::Runtime {

// The process-wide registry of factories, keyed by class identifier, "-" and
// interface identifier. Filled while the module loads, read-only afterwards,
// so lookups from any thread need no lock.
class CObjectsFactory : public virtual IObjectFactory {
 public:
  static CObjectsFactory& GetInstance();

  // False (and the first factory kept, with a diagnostic message) when the
  // pair is already registered.
  bool Register(const char* classId, const char* interfaceId, IObjectFactory* factory);

  // What the module registered: for checks and diagnostics.
  int GetRegisteredCount() const;
  std::vector<std::string> GetKeys() const;
  int GetRefusedCount() const { return m_refusedCount; }

  void* Create(const char* classId) override;
  void* CreateAs(const char* classId, const char* interfaceId) override;

  ~CObjectsFactory() override;

 private:
  CObjectsFactory() = default;
  static std::string MakeKey(const char* classId, const char* interfaceId);

  std::unordered_map<std::string, IObjectFactory*> m_registry;  // factories not owned
  int m_refusedCount = 0;
};

}  // namespace Vexa::Runtime
