/*
 * Fills the process-wide object registry with the math classes, keeps a list of their names and
 * identifiers beside it, and turns objects into XML text and back. One pass fills both the list
 * and the registry, on the first call of RegisterMathFactories or GetMathClasses. The store and
 * load helpers register nothing themselves, so a test that creates objects from their identifiers
 * must call one of those two first. Failures come back as an empty string or false.
 */
#include "math/Support/MathTestSupport.h"

#include <algorithm>

#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/CFunctionsComposition.h"
#include "Math/CSweptValues.h"
#include "Math/TFunction.h"
#include "Math/TFunctionsOperation.h"
#include "Math/TNFunctionsCombination.h"
#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"

namespace MathTest {

using namespace Vexa::Math;
using Vexa::Core::GetIdentifier;

namespace {

// Grows only while RegisterAll runs, so the reference GetMathClasses returns sees a finished list
// in registration order.
std::vector<SMathClass> g_classes;

// Registers T twice under its own class identifier, once to be created as T and once as I, so a
// reader may ask for either type. The name is stored as a bare pointer and must outlive the list,
// as the string literals used here do.
template <class T, class I>
void Add(const char* name) {
  auto& registry = Vexa::Runtime::CObjectsFactory::GetInstance();
  const char* classId = GetIdentifier<T>();
  const char* interfaceId = GetIdentifier<I>();
  registry.Register(classId, classId, &Vexa::Runtime::TObjectFactory<T>::GetInstance());
  registry.Register(classId, interfaceId, &Vexa::Runtime::TObjectFactory<T, I>::GetInstance());
  g_classes.push_back({name, classId, interfaceId});
}

#define VEXA_UNARY(F) Add<TFunction<FunctionsLibrary::F>, IFunction>(#F)
#define VEXA_BINARY(F) Add<TBinaryFunction<FunctionsLibrary::F>, IBinaryFunction>(#F)
// The prefix keeps names apart: Sum is listed as "Sum" for the binary function and as
// "OperationSum" for the operation.
#define VEXA_OPERATION(F) Add<TFunctionsOperation<FunctionsLibrary::F>, IFunction>("Operation" #F)

// Returns a value only so that it can initialise a static. A class missing here is also missing
// from GetMathClasses.
bool RegisterAll() {
  VEXA_UNARY(Identity);
  VEXA_UNARY(Negate);
  VEXA_UNARY(Square);
  VEXA_UNARY(SquareRoot);
  VEXA_UNARY(Exp);
  VEXA_UNARY(Log);
  VEXA_UNARY(NormExp);
  VEXA_UNARY(NormLog);
  VEXA_UNARY(NormExp1);
  VEXA_UNARY(NormLog1);
  VEXA_UNARY(NormExp2);
  VEXA_UNARY(NormLog2);
  VEXA_UNARY(NormExp3);
  VEXA_UNARY(NormLog3);
  VEXA_UNARY(TodB);
  VEXA_UNARY(FromdB);
  VEXA_UNARY(Not);
  VEXA_UNARY(Cos);
  VEXA_UNARY(Sin);
  VEXA_UNARY(Tan);
  VEXA_UNARY(Cosh);
  VEXA_UNARY(Sinh);
  VEXA_UNARY(Tanh);
  VEXA_UNARY(Floor);
  VEXA_UNARY(Ceil);
  VEXA_UNARY(Round);
  VEXA_UNARY(Abs);
  VEXA_BINARY(X);
  VEXA_BINARY(Y);
  VEXA_BINARY(Or);
  VEXA_BINARY(And);
  VEXA_BINARY(Equality);
  VEXA_BINARY(NotEqual);
  VEXA_BINARY(LowerThan);
  VEXA_BINARY(LowerThanEqual);
  VEXA_BINARY(GreaterThan);
  VEXA_BINARY(GreaterThanEqual);
  VEXA_BINARY(Sum);
  VEXA_BINARY(Difference);
  VEXA_BINARY(Product);
  VEXA_BINARY(Division);
  VEXA_BINARY(Power);
  VEXA_BINARY(Min);
  VEXA_BINARY(Max);
  VEXA_BINARY(Average);
  VEXA_BINARY(Distance);
  VEXA_BINARY(Module);
  VEXA_OPERATION(Sum);
  VEXA_OPERATION(Difference);
  VEXA_OPERATION(Division);
  VEXA_OPERATION(Product);
  Add<CConstant, IConstant>("CConstant");
  Add<CConstantFunction, IFunction>("CConstantFunction");
  Add<CConstantBinaryFunction, IBinaryFunction>("CConstantBinaryFunction");
  Add<CFunctionProxy, IFunction>("CFunctionProxy");
  Add<CBinaryFunctionProxy, IBinaryFunction>("CBinaryFunctionProxy");
  Add<CFunctionsComposition, IFunction>("CFunctionsComposition");
  Add<CBinaryFunctionComposition, IBinaryFunction>("CBinaryFunctionComposition");
  Add<CConstantComposition, IConstant>("CConstantComposition");
  Add<CFunctionsCombination, IFunction>("CFunctionsCombination");
  Add<CBinaryFunctionsCombination, IBinaryFunction>("CBinaryFunctionsCombination");
  Add<CConstantsCombination, IConstant>("CConstantsCombination");
  Add<CSweptValues, IFunction>("CSweptValues");
  Add<CSweptCurvesFunction, IBinaryFunction>("CSweptCurvesFunction");
  return true;
}

// ToText hands over an array that the caller must release with delete[], so the text is copied
// first.
std::string TakeText(const Vexa::Serialization::CXmlDataObject& xml) {
  char* text = nullptr;
  if (!xml.ToText(text)) return std::string();
  std::string result(text);
  delete[] text;
  return result;
}

}  // namespace

void RegisterMathFactories() {
  // A local static is initialised once, even with concurrent callers, so repeated calls add no
  // duplicates to the list.
  static const bool registered = RegisterAll();
  (void)registered;
}

const std::vector<SMathClass>& GetMathClasses() {
  RegisterMathFactories();
  return g_classes;
}

std::string StoreTypedRecord(const Vexa::Serialization::ITypeSerializable* object) {
  Vexa::Serialization::CXmlDataObject xml("Test");
  // The key must be the one LoadTypedRecord reads.
  if (!Vexa::Serialization::WriteRuntimeObject(xml, "object", object)) return std::string();
  return TakeText(xml);
}

std::string StoreObject(const Vexa::Serialization::ISerialize& object) {
  Vexa::Serialization::CXmlDataObject xml("Test");
  if (!object.Serialize(xml)) return std::string();
  return TakeText(xml);
}

bool LoadObject(const std::string& text, Vexa::Serialization::IDeSerialize& object) {
  Vexa::Serialization::CXmlDataObject xml("Test");
  // Text that doesn't parse leaves object untouched.
  if (!xml.FromText(text.c_str(), static_cast<int>(text.size()))) return false;
  return object.DeSerialize(xml);
}

bool Matches(double actual, double expected, double tolerance) {
  // NaN equals nothing, itself included, so it needs its own test.
  if (std::isnan(expected)) return std::isnan(actual);
  // Infinities must be handled before the subtraction below, where infinity minus infinity would
  // give NaN and never match.
  if (std::isinf(expected) || tolerance == 0.0)
    return actual == expected && std::signbit(actual) == std::signbit(expected);
  // The tolerance is relative above 1 and absolute below: with 0.001, an expected 200 allows 0.2
  // and an expected 0.01 allows 0.001. A NaN actual fails the comparison.
  return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

}  // namespace MathTest
