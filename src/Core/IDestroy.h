#pragma once

namespace Vexa::Core {

// Deletion through an interface: whoever holds an IDestroy may delete it.
class IDestroy {
 public:
  virtual ~IDestroy() = default;
};

// A holder that also hands out its object untyped.
class IVoid : public virtual IDestroy {
 public:
  virtual void* GetPointer() = 0;
  virtual const void* GetConstPointer() const = 0;
};

}  // namespace Vexa::Core
