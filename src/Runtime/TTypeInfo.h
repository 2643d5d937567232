#pragma once

#include "Core/TIdentifier.h"
#include "Runtime/IRTTypeInfo.h"

namespace Vexa::Runtime {

// Type name and class identifier of T; one static instance per T.
template <class T>
class TTypeInfo : public virtual IRTTypeInfo {
 public:
  static const IRTTypeInfo& GetInstance(const char* typeName) {
    static TTypeInfo instance(typeName);
    return instance;
  }
  const char* GetTypeName() const override { return m_name; }
  const char* GetTypeID() const override { return Core::GetIdentifier<T>(); }

 private:
  explicit TTypeInfo(const char* name) : m_name(name) {}
  const char* m_name;
};

}  // namespace Vexa::Runtime
