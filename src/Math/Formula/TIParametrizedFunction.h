#pragma once

#include "Containers/TIIterator.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// A function built from a formula that names inputs supplied later: scalar
// parameters («level * x»), curves («env(x)») and surfaces («blend(x, y)»).
// I is the kind of the built function (IConstant, IFunction or
// IBinaryFunction). The setters reach every placeholder of a name at once and
// report whether the formula uses the name, so that a caller announces a new
// value only when something changed.
template <class I>
class TIParametrizedFunction {
 public:
  // The built function, owned by this object; evaluating it uses the values
  // set so far.
  virtual I* GetFunction() const = 0;
  // False for a null name or a name the formula does not use as a value.
  virtual bool SetConstantParameter(const char* name, float value) = 0;
  // The formula keeps one clone of the curve, shared by every use of the
  // name; later changes to the caller's curve are not seen. False for a null
  // name or a name the formula does not call with one argument.
  virtual bool SetFunctionParameter(const char* name, const IFunction& curve) = 0;
  // As for curves, for names called with two arguments.
  virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& surface) = 0;
  // New iterators over the names (the caller deletes the iterator, not the
  // texts), in no meaningful order.
  virtual Containers::TIConstValueIterator<const char*>* GetConstantParameterNames() const = 0;
  virtual Containers::TIConstValueIterator<const char*>* GetFunctionParameterNames() const = 0;
  virtual Containers::TIConstValueIterator<const char*>* GetBinaryFunctionParameterNames() const = 0;
  virtual ~TIParametrizedFunction() = default;
};

}  // namespace Vexa::Math
