#pragma once

#include "Core/TIdentifier.h"
#include "Serialization/ITypeSerializable.h"

namespace Vexa::Math {

// A value without a variable; the zero-variable counterpart of IFunction.
class IConstant : public virtual Serialization::ITypeSerializable {
 public:
  virtual float GetValue() const = 0;
  // A new heap object equal to this one; the caller owns it.
  virtual IConstant* Clone() const = 0;
  ~IConstant() override = default;
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::IConstant, "{5490D605-FBCB-44D2-B3EB-F795484001FC}")
