#pragma once

#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"

// The module exports its registration flags so that a host or a tool can see
// which pairs the module registered.
#if defined(_WIN32) && defined(VEXA_EXPORT_REGISTRATIONS)
#define VEXA_REGISTRATION_EXPORT __declspec(dllexport)
#else
#define VEXA_REGISTRATION_EXPORT
#endif

namespace Vexa::Runtime {

// The load-time registration of class T as interface I (I = T: as itself).
// `registered` holds the registry's answer once the module is loaded.
template <class T, class I = T>
struct TStaticFactory {
  static bool registered;
};

// Registers TObjectFactory<T, I> under T's class identifier and I's identifier.
template <class T, class I = T>
bool RegisterStaticFactory() {
  IObjectFactory& factory = TObjectFactory<T, I>::GetInstance();
  return CObjectsFactory::GetInstance().Register(Core::GetIdentifier<T>(), Core::GetIdentifier<I>(),
                                                 &factory);
}

}  // namespace Vexa::Runtime

// Defines (and so registers, at load time, in the order written within one
// source file) the flag of T as I. Explicit specialisations, unlike
// instantiations, are initialised in order. T and I must be single names
// (use aliases for templates).
#define VEXA_STATIC_FACTORY(T, I)                                                   \
  template <>                                                                       \
  VEXA_REGISTRATION_EXPORT bool ::Vexa::Runtime::TStaticFactory<T, I>::registered = \
      ::Vexa::Runtime::RegisterStaticFactory<T, I>();
