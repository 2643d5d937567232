#pragma once

#include <string>
#include <unordered_map>

#include "Core/IDestroy.h"
#include "Core/TIdentifier.h"
#include "Runtime/IDynamicObject.h"
#include "Runtime/TTypeInfo.h"

namespace Vexa::Runtime {

// The skin engine's unit of object dictionaries: interface holders (owning
// or not, see TOwnership) under their interface identifiers. Used on one
// thread; takes no lock.
class CDynamicObject : public virtual IDynamicObject {
 public:
  CDynamicObject() = default;
  CDynamicObject(const CDynamicObject&) = delete;
  CDynamicObject& operator=(const CDynamicObject&) = delete;
  ~CDynamicObject() override;

  // Takes the holder. An identifier already present keeps its first holder;
  // the new one is destroyed and the answer is false.
  bool AddInterface(Core::IVoid* holder, const char* interfaceId);

  const IRTTypeInfo& GetTypeInfo() const override;
  void* GetInterface(const char* interfaceId) override;
  const void* GetConstInterface(const char* interfaceId) const override;

 private:
  std::unordered_map<std::string, Core::IVoid*> m_interfaces;  // holders owned
};

}  // namespace Vexa::Runtime

VEXA_IDENTIFIER(Vexa::Runtime::CDynamicObject, "{3F0C7A52-91D4-4B6E-A8C1-5E27D90B4F13}")
