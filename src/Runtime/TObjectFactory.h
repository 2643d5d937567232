#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "Core/TIdentifier.h"
#include "Runtime/IObjectFactory.h"

namespace Vexa::Runtime {

// The stateless factory of class T as interface I (I may be T). One instance
// per pair, built on first use.
template <class T, class I = T>
class TObjectFactory : public virtual IObjectFactory {
 public:
  static IObjectFactory& GetInstance() {
    static TObjectFactory instance;
    return instance;
  }

  static const char* GetClassIdentifier() { return Core::GetIdentifier<T>(); }
  static const char* GetInterfaceIdentifier() { return Core::GetIdentifier<I>(); }

  void* Create(const char* classId) override { return CreateAs(classId, classId); }

  void* CreateAs(const char* classId, const char* interfaceId) override {
    if (!classId || !interfaceId) return nullptr;
    if (std::strcmp(classId, GetClassIdentifier()) != 0) return nullptr;
    if (std::strcmp(interfaceId, GetInterfaceIdentifier()) != 0) return nullptr;
    I* object = new (std::nothrow) T();
    // The pointer handed out is the I subobject, as the caller will cast it.
    return const_cast<void*>(static_cast<const void*>(object));
  }

 private:
  TObjectFactory() = default;
};

}  // namespace Vexa::Runtime
