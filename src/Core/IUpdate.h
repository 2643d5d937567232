#pragma once

namespace Vexa::Core {

// Refreshes an object from its source now.
class IUpdate {
 public:
  virtual void Update() = 0;
  virtual ~IUpdate() = default;
};

}  // namespace Vexa::Core
