#pragma once

namespace Vexa::System {

// A periodic call without argument on the GUI thread (plug-in editors).
class IIdleListener {
 public:
  virtual void OnIdle() = 0;
  virtual ~IIdleListener() = default;
};

}  // namespace Vexa::System
