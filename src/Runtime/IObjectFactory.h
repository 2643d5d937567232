#pragma once

namespace Vexa::Runtime {

// Creates objects from class and interface identifiers. The caller owns what
// it gets and deletes it through the interface's virtual destructor.
class IObjectFactory {
 public:
  // Same as CreateAs with the class identifier given twice.
  virtual void* Create(const char* classId) = 0;
  // The new object as a pointer to the named interface, or null.
  virtual void* CreateAs(const char* classId, const char* interfaceId) = 0;
  virtual ~IObjectFactory() = default;
};

}  // namespace Vexa::Runtime
