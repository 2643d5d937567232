#pragma once

#include "Core/TIdentifier.h"
#include "Serialization/ITypeSerializable.h"

namespace Vexa::Math {

// A surface f(x, y); the two-variable counterpart of IFunction.
class IBinaryFunction : public virtual Serialization::ITypeSerializable {
 public:
  virtual float GetValue(float x, float y) const = 0;
  // A new heap object equal to this one; the caller owns it.
  virtual IBinaryFunction* Clone() const = 0;
  ~IBinaryFunction() override = default;
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::IBinaryFunction, "{C39F05D3-C596-4DA0-8CAD-2A8F6EFD8C6A}")
