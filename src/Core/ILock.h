#pragma once

namespace Vexa::Core {

// A lock that the same thread may take again; each Lock needs its Unlock.
class ILock {
 public:
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual ~ILock() = default;
};

}  // namespace Vexa::Core
