#pragma once

#include "Core/TOwnership.h"

namespace Vexa::Containers {

// Converters for the iterators of TStdIterator.h: Convert turns a container
// element into the presented element pointer (or value, for value iterators).

// A list of ownership holders presents the held objects.
template <class T>
struct TOwnershipToRefConverter {
  static T* Convert(const Core::TOwnership<T>& holder) { return holder.Get(); }
};

// A list of object pointers presents interface T of each object.
template <class T>
struct TPointerToRefConverter {
  template <class S>
  static T* Convert(S* object) {
    return object;
  }
};

// A map's keys as values (the identifiers of a dictionary, for instance).
template <class V>
struct TStdPairFirstValueAccess {
  template <class TPair>
  static V Convert(const TPair& pair) {
    return pair.first;
  }
};

// Applies TConverter to the key of a map entry.
template <class TConverter>
struct TStdPairFirstAdapter {
  template <class TPair>
  static auto Convert(const TPair& pair) -> decltype(TConverter::Convert(pair.first)) {
    return TConverter::Convert(pair.first);
  }
};

// Applies TConverter to the value of a map entry.
template <class TConverter>
struct TStdPairSecondAdapter {
  template <class TPair>
  static auto Convert(TPair& pair) -> decltype(TConverter::Convert(pair.second)) {
    return TConverter::Convert(pair.second);
  }
};

}  // namespace Vexa::Containers
