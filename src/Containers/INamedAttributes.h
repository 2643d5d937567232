#pragma once

#include "Containers/TIIterator.h"

namespace Vexa::Containers {

// A set of named text attributes; names are compared byte for byte.
class IConstNamedAttributes {
 public:
  // The value (the empty text for an empty value), or null when the name is absent.
  virtual const char* GetValue(const char* name) const = 0;
  // New iterators (the caller deletes them); values come in the order of the names.
  virtual TIConstValueIterator<const char*>* CreateNamesIterator() const = 0;
  virtual TIConstValueIterator<const char*>* CreateValuesIterator() const = 0;
  virtual ~IConstNamedAttributes() = default;
};

class INamedAttributes : public virtual IConstNamedAttributes {
 public:
  // Replaces the value of an existing name or adds a copy of both.
  virtual void SetValue(const char* name, const char* value) = 0;
  virtual void RemoveValue(const char* name) = 0;
  virtual void Clear() = 0;
};

}  // namespace Vexa::Containers
