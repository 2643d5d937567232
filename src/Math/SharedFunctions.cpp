/*
 * Gives each library function one shared object by mapping every getter to a function-local static
 * of the matching TFunction or TBinaryFunction class. Getters of one kind differ only in the
 * template argument, so a wrong argument still compiles and hands out a different function under
 * the getter's name. The objects carry no state, which is why one can serve many holders at once.
 * A holder has to borrow them, as the default combinations do by passing 0 for owned.
 */
#include "Math/SharedFunctions.h"

#include "Math/TFunction.h"

namespace Vexa::Math {

namespace {

// One static per T: calls with the same T return the same address, and another T has an object of
// its own. Statics are destroyed in reverse order of construction, so a static object whose
// constructor calls a getter goes away before the function it borrowed.
template <class T>
T& SharedInstance() {
  static T instance;
  return instance;
}

}  // namespace

// Both default operands of CFunctionsCombination. Its Classify compares classes, not addresses, so
// a clone of this instance is recognised just like the instance itself.
IFunction& GetIdentityFunction() { return SharedInstance<TFunction<FunctionsLibrary::Identity>>(); }
IFunction& GetNegateFunction() { return SharedInstance<TFunction<FunctionsLibrary::Negate>>(); }
IFunction& GetSquareFunction() { return SharedInstance<TFunction<FunctionsLibrary::Square>>(); }
IFunction& GetSquareRootFunction() { return SharedInstance<TFunction<FunctionsLibrary::SquareRoot>>(); }
IFunction& GetExpFunction() { return SharedInstance<TFunction<FunctionsLibrary::Exp>>(); }
IFunction& GetLogFunction() { return SharedInstance<TFunction<FunctionsLibrary::Log>>(); }
IFunction& GetNormExpFunction() { return SharedInstance<TFunction<FunctionsLibrary::NormExp>>(); }
IFunction& GetNormLogFunction() { return SharedInstance<TFunction<FunctionsLibrary::NormLog>>(); }
IFunction& GetNormExp1Function() { return SharedInstance<TFunction<FunctionsLibrary::NormExp1>>(); }
IFunction& GetNormLog1Function() { return SharedInstance<TFunction<FunctionsLibrary::NormLog1>>(); }
IFunction& GetNormExp2Function() { return SharedInstance<TFunction<FunctionsLibrary::NormExp2>>(); }
IFunction& GetNormLog2Function() { return SharedInstance<TFunction<FunctionsLibrary::NormLog2>>(); }
IFunction& GetNormExp3Function() { return SharedInstance<TFunction<FunctionsLibrary::NormExp3>>(); }
IFunction& GetNormLog3Function() { return SharedInstance<TFunction<FunctionsLibrary::NormLog3>>(); }
IFunction& GetNotFunction() { return SharedInstance<TFunction<FunctionsLibrary::Not>>(); }
IFunction& GetCosFunction() { return SharedInstance<TFunction<FunctionsLibrary::Cos>>(); }
IFunction& GetSinFunction() { return SharedInstance<TFunction<FunctionsLibrary::Sin>>(); }
IFunction& GetTanFunction() { return SharedInstance<TFunction<FunctionsLibrary::Tan>>(); }
IFunction& GetCoshFunction() { return SharedInstance<TFunction<FunctionsLibrary::Cosh>>(); }
IFunction& GetSinhFunction() { return SharedInstance<TFunction<FunctionsLibrary::Sinh>>(); }
IFunction& GetTanhFunction() { return SharedInstance<TFunction<FunctionsLibrary::Tanh>>(); }
IFunction& GetFloorFunction() { return SharedInstance<TFunction<FunctionsLibrary::Floor>>(); }
IFunction& GetCeilFunction() { return SharedInstance<TFunction<FunctionsLibrary::Ceil>>(); }
IFunction& GetRoundFunction() { return SharedInstance<TFunction<FunctionsLibrary::Round>>(); }
IFunction& GetAbsFunction() { return SharedInstance<TFunction<FunctionsLibrary::Abs>>(); }

// From here on the functions take two arguments. TBinaryFunction accepts only a float (float,
// float), so naming a one-variable function here fails to compile.
IBinaryFunction& GetXFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::X>>(); }
IBinaryFunction& GetYFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Y>>(); }
IBinaryFunction& GetOrFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Or>>(); }
IBinaryFunction& GetAndFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::And>>(); }
// The comparisons yield a float like the arithmetic functions, so they too can be the combine step
// of a combination, where they are reached through the virtual call.
IBinaryFunction& GetEqualityFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::Equality>>();
}
IBinaryFunction& GetNotEqualFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::NotEqual>>();
}
IBinaryFunction& GetLowerThanFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::LowerThan>>();
}
IBinaryFunction& GetLowerThanEqualFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::LowerThanEqual>>();
}
IBinaryFunction& GetGreaterThanFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::GreaterThan>>();
}
IBinaryFunction& GetGreaterThanEqualFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::GreaterThanEqual>>();
}
// CFunctionsCombination recognises the classes of Sum, Difference, Product and Division and
// computes them in its own switch. Returning another class from one of these getters would send it
// to the virtual call instead.
IBinaryFunction& GetSumFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Sum>>(); }
IBinaryFunction& GetDifferenceFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::Difference>>();
}
IBinaryFunction& GetProductFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Product>>(); }
IBinaryFunction& GetDivisionFunction() {
  return SharedInstance<TBinaryFunction<FunctionsLibrary::Division>>();
}
IBinaryFunction& GetPowerFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Power>>(); }
IBinaryFunction& GetMinFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Min>>(); }
IBinaryFunction& GetMaxFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Max>>(); }
// The default combine step of all three combination classes, and both default operands of
// CBinaryFunctionsCombination.
IBinaryFunction& GetAverageFunction() { return SharedInstance<TBinaryFunction<FunctionsLibrary::Average>>(); }

}  // namespace Vexa::Math
