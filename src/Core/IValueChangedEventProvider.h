#pragma once

#include "Core/IEventProvider.h"
#include "Core/TIdentifier.h"

namespace Vexa::Core {

// Gives access to the event an object fires after its value changed.
class IValueChangedEventProvider {
 public:
  virtual IEventProvider& GetValueChangedEvent() const = 0;
  virtual ~IValueChangedEventProvider() = default;
};

}  // namespace Vexa::Core

VEXA_IDENTIFIER(Vexa::Core::IValueChangedEventProvider, "{DC3A7CEB-F679-4717-9E05-43AA308C0208}")
