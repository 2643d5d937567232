#pragma once

#include "Core/IEventProvider.h"

namespace Vexa {
namespace Core {

// Gives access to the event an object fires after its value changed.
class IValueChangedEventProvider {
 public:
  virtual IEventProvider& GetValueChangedEvent() const = 0;
  virtual ~IValueChangedEventProvider() = default;
};

}  // namespace Core
}  // namespace Vexa
