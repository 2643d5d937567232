#pragma once

#include "Core/TIdentifier.h"
#include "Serialization/ITypeSerializable.h"

namespace Vexa::Math {

// A curve f(x): evaluated, cloned, stored and created again by class
// identifier. Evaluation has no side effects, so any thread may evaluate.
class IFunction : public virtual Serialization::ITypeSerializable {
 public:
  virtual float GetValue(float x) const = 0;
  // A new heap object equal to this one; the caller owns it.
  virtual IFunction* Clone() const = 0;
  ~IFunction() override = default;
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::IFunction, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}")
