#pragma once

#include "Runtime/IRTTypeInfo.h"

namespace Vexa::Runtime {

// An object that carries several interfaces of an underlying object under
// their interface identifiers; the caller casts what it gets to the
// interface the identifier names.
class IDynamicObject {
 public:
  virtual const IRTTypeInfo& GetTypeInfo() const = 0;
  virtual void* GetInterface(const char* interfaceId) = 0;
  virtual const void* GetConstInterface(const char* interfaceId) const = 0;
  virtual ~IDynamicObject() = default;
};

}  // namespace Vexa::Runtime
