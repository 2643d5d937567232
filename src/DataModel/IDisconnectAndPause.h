#pragma once

#include "Core/IDisconnect.h"

namespace Vexa::DataModel {

// The facet of links and animations that a skin model uses while it applies a
// saved state: pause them, then resume, which re-synchronises their targets.
class IDisconnectAndPause : public virtual Core::IDisconnect {
 public:
  // true suspends, false resumes.
  virtual void Pause(bool pause) = 0;
};

}  // namespace Vexa::DataModel
