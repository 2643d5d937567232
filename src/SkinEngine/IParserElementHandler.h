#pragma once

#include "Containers/INamedAttributes.h"

namespace Vexa::SkinEngine {

// Where element starts and ends go: the skin parser implements it, and
// recorded templates replay into it. A false result marks the element as
// failed; it never stops the reading.
class IParserElementHandler {
 public:
  // The attribute set may be changed in place (defaults, substituted values).
  virtual bool OpenElement(const char* name, Containers::INamedAttributes* attributes) = 0;
  virtual bool CloseElement(const char* name) = 0;
  virtual ~IParserElementHandler() = default;
};

}  // namespace Vexa::SkinEngine
