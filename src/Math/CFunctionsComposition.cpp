/*
 * Chains curves, and puts a curve over a surface or over a constant. The chain evaluates through a
 * flat program built from its members and calls the members one by one while that program is not
 * current, so each of its constructors ends by building it. The other two compositions have no
 * program; they keep both members non-null by putting a default in for whatever is missing at
 * construction or on reading.
 */
#include "Math/CFunctionsComposition.h"

#include "Math/CConstant.h"
#include "Math/RuntimeMembers.h"
#include "Math/SharedFunctions.h"

namespace Vexa::Math {

namespace {

const char kFunctionKey[] = "function";
const char kBinaryFunctionKey[] = "binaryFunction";
const char kConstFunctionKey[] = "constFunction";

// Stores a member the holder must not be without: the object read (owned),
// or the fallback with its own ownership flag.
template <class T>
bool ReadInto(const Serialization::IReadDataStream& stream, const char* key,
              Core::TOwnership<const T>& holder, const T* fallback, int fallbackOwned) {
  T* read = nullptr;
  if (ReadRequiredMember(stream, key, read)) {
    holder.Set(read, 1);
    return true;
  }
  holder.Set(fallback, fallbackOwned);
  return false;
}

}  // namespace

CFunctionsComposition::CFunctionsComposition(int count, int ownsFunctions)
    : TNFunctionsAggregate<IFunction>(count, ownsFunctions) {
  // A virtual call made while the base is being constructed cannot reach this class's override, so
  // the program is built here, once the base is complete.
  OnMembersChanged();
}

CFunctionsComposition::CFunctionsComposition(IFunction* first, IFunction* second, int ownsFunctions)
    : TNFunctionsAggregate<IFunction>(2, ownsFunctions) {
  SetFunction(0, first);
  SetFunction(1, second);
  OnMembersChanged();
}

CFunctionsComposition::CFunctionsComposition(const CFunctionsComposition& source)
    : IFunction(source), Containers::ICount(source), TNFunctionsAggregate<IFunction>(source) {
  OnMembersChanged();
}

void CFunctionsComposition::OnMembersChanged() {
  // Takes the raw array with its null slots, which the build skips. Without this call after a
  // change of members, the program would go on computing with the former ones.
  m_program.BuildComposition(m_functions.GetData(), GetCount());
}

float CFunctionsComposition::GetValue(float x) const {
  return m_program.IsCurrent() ? m_program.Run(x) : GetValueByMembers(x);
}

float CFunctionsComposition::GetValueByMembers(float x) const {
  const int count = GetCount();
  float v = x;
  for (int i = 0; i < count; ++i) {
    if (const IFunction* member = m_functions[i]) v = member->GetValue(v);
  }
  return v;
}

const char* CFunctionsComposition::GetTypeID() const { return Core::GetIdentifier<CFunctionsComposition>(); }

CBinaryFunctionComposition::CBinaryFunctionComposition()
    : m_function(&GetIdentityFunction(), 0), m_binaryFunction(&GetAverageFunction(), 0) {}

CBinaryFunctionComposition::CBinaryFunctionComposition(int owned, const IFunction* function,
                                                       const IBinaryFunction* binaryFunction)
    : CBinaryFunctionComposition() {
  // A null argument leaves the shared placeholder and its flag 0 in place, so owned 1 is never
  // applied to an object that others use too.
  if (function) m_function.Set(function, owned);
  if (binaryFunction) m_binaryFunction.Set(binaryFunction, owned);
}

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const {
  // Each result is stored before the two are combined: a direct && would leave the second member
  // unwritten once the first had failed.
  const bool function = WriteMember(stream, kFunctionKey, m_function.Get());
  const bool binaryFunction = WriteMember(stream, kBinaryFunctionKey, m_binaryFunction.Get());
  return function && binaryFunction;
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream) {
  const bool function = ReadInto<IFunction>(stream, kFunctionKey, m_function, &GetIdentityFunction(), 0);
  const bool binaryFunction =
      ReadInto<IBinaryFunction>(stream, kBinaryFunctionKey, m_binaryFunction, &GetAverageFunction(), 0);
  return function && binaryFunction;
}

const char* CBinaryFunctionComposition::GetTypeID() const {
  return Core::GetIdentifier<CBinaryFunctionComposition>();
}

CConstantComposition::CConstantComposition()
    : m_function(GetIdentityFunction().Clone(), 1), m_constFunction(new CConstant(0.f), 1) {}

// The flag is fixed at 1, so a null function is replaced by a clone of the identity curve: the
// shared one must not go to a holder that deletes it.
CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constFunction)
    : m_function(function ? function : GetIdentityFunction().Clone(), 1),
      m_constFunction(constFunction ? constFunction : new CConstant(0.f), 1) {}

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const {
  const bool function = WriteMember(stream, kFunctionKey, m_function.Get());
  const bool constFunction = WriteMember(stream, kConstFunctionKey, m_constFunction.Get());
  return function && constFunction;
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream) {
  const bool function = ReadInto<IFunction>(stream, kFunctionKey, m_function, &GetIdentityFunction(), 0);
  IConstant* constFunction = nullptr;
  const bool constRead = ReadRequiredMember(stream, kConstFunctionKey, constFunction);
  // Both outcomes are objects this holder may delete, hence 1 in either case; the function above
  // falls back to the shared curve and needs 0.
  m_constFunction.Set(constRead ? constFunction : new CConstant(0.f), 1);
  return function && constRead;
}

const char* CConstantComposition::GetTypeID() const { return Core::GetIdentifier<CConstantComposition>(); }

}  // namespace Vexa::Math
