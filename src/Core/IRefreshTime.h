#pragma once

#include "Core/TIdentifier.h"

namespace Vexa::Core {

// A refresh period in milliseconds.
class IRefreshTime {
 public:
  virtual void SetRefreshTime(int milliseconds) = 0;
  virtual int GetRefreshTime() const = 0;
  virtual ~IRefreshTime() = default;
};

}  // namespace Vexa::Core

VEXA_IDENTIFIER(Vexa::Core::IRefreshTime, "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}")
