#pragma once

namespace Vexa::DataModel {

// The GUI-side half of a proxy: publishes on the calling thread what the proxy
// noticed of its target since the last publication, firing the proxy's events.
class IProxyValueUpdate {
 public:
  virtual void UpdateValue() = 0;
  virtual ~IProxyValueUpdate() = default;
};

}  // namespace Vexa::DataModel
