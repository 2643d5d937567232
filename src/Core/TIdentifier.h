#pragma once

// Class and interface identifiers: fixed GUID texts in registry form, spelled
// once beside the type they name and compared byte for byte everywhere.
//
//   VEXA_IDENTIFIER(Vexa::Math::CIdentity, "{6A3E...}")
//
// The macro must stand at global scope, in the header of the type.

namespace Vexa::Core {

template <class T>
struct TIdentifier;  // specialised for every identified type

// The identifier of T; a compile error names the type that has none.
template <class T>
inline const char* GetIdentifier() {
  return TIdentifier<T>::Get();
}

}  // namespace Vexa::Core

#define VEXA_IDENTIFIER(Type, Guid)           \
  namespace Vexa {                            \
  namespace Core {                            \
  template <>                                 \
  struct TIdentifier<Type> {                  \
    static const char* Get() { return Guid; } \
  };                                          \
  }                                           \
  }
