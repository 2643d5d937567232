#pragma once

namespace Vexa {
namespace Core {

// Detaches an object from every source it listens to.
class IDisconnect {
 public:
  virtual void Disconnect() = 0;
  virtual ~IDisconnect() = default;
};

}  // namespace Core
}  // namespace Vexa
