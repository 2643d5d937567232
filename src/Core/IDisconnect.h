#pragma once

namespace Vexa::Core {

// Detaches an object from every source it listens to.
class IDisconnect {
 public:
  virtual void Disconnect() = 0;
  virtual ~IDisconnect() = default;
};

}  // namespace Vexa::Core
