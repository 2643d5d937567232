#pragma once

#include "Containers/TIIterator.h"
#include "Runtime/IDynamicObject.h"

namespace Vexa::Runtime {

// Object identifier -> dynamic object, with ownership per entry. Iterators
// are new objects owned by the caller.
class IDynamicObjectsDictionary {
 public:
  // Removes every entry, deleting the owned objects.
  virtual void Clear() = 0;
  // Refuses an identifier that exists (false; the object is deleted when owned).
  virtual bool Add(const char* id, IDynamicObject* object, int owned) = 0;
  // Removes the entry without deleting it; owned tells whether the caller now owns it.
  virtual IDynamicObject* Detach(const char* id, int& owned) = 0;
  // Removes the entry and deletes its object when owned.
  virtual void Remove(const char* id) = 0;
  virtual IDynamicObject* Find(const char* id) = 0;
  virtual Containers::TIIterator<IDynamicObject>* CreateIterator() = 0;
  virtual Containers::TIConstIterator<IDynamicObject>* CreateConstIterator() const = 0;
  virtual Containers::TIConstValueIterator<const char*>* CreateIdIterator() const = 0;
  virtual ~IDynamicObjectsDictionary() = default;
};

}  // namespace Vexa::Runtime
