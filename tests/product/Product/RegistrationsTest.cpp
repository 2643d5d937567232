// The registry as the module leaves it after load: every class that a stored
// record can name is there, as itself and as its interface, and comes back
// from its stored form.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"
#include "Audio/DSP/Algorithm/CFrequencyResponse.h"
#include "Audio/Plugin/CMIDICCSetting.h"
#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/CFunctionsComposition.h"
#include "Math/CSweptValues.h"
#include "Math/TFunction.h"
#include "Math/TFunctionsOperation.h"
#include "Math/TNFunctionsCombination.h"
#include "Runtime/CObjectsFactory.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

namespace {

using namespace Vexa;
using Core::GetIdentifier;
using Runtime::CObjectsFactory;
namespace Lib = Math::FunctionsLibrary;

// One row of the module's table: a class and the interface it is also
// created as (null: itself only).
struct SRow {
  // Goes only into failure messages; no lookup uses it.
  const char* name;
  // First half of the registry key, and the text that a copy's type must match after the round
  // trip.
  const char* classId;
  // Second half of the key for the interface entry. When null, the row adds no interface key and
  // its round trip is skipped.
  const char* interfaceId;
  // Creates through the registry as the interface, stores, reads back
  // through the registry, and tells whether the copy names the same class.
  bool (*roundTrip)();
  // Creates through the registry as the class itself.
  bool (*createSelf)();
};

// The registry's result is cast to T without a check, which holds only while the identifier of T
// is registered with a maker of T. The object is destroyed before the function returns; only its
// existence is reported.
template <class T>
bool CreateSelf() {
  std::unique_ptr<T> made(static_cast<T*>(CObjectsFactory::GetInstance().Create(GetIdentifier<T>())));
  return made != nullptr;
}

// Goes through printed text, not just the tree in memory: create, write, print, parse into a
// second data object, create again from the record. Any step that fails gives false, so the caller
// learns which row failed but not which step.
template <class I>
bool RoundTripAs(const char* classId) {
  std::unique_ptr<I> made(
      static_cast<I*>(CObjectsFactory::GetInstance().CreateAs(classId, GetIdentifier<I>())));
  // Wrapped in std::string so that characters are compared; two equal texts may sit at different
  // addresses.
  if (!made || std::string(made->GetTypeID()) != classId) return false;
  Serialization::CXmlDataObject xml("Registry");
  if (!Serialization::WriteRuntimeObject(xml, "object", made.get())) return false;
  char* text = nullptr;
  if (!xml.ToText(text)) return false;
  Serialization::CXmlDataObject back("Registry");
  // The parser gets the length without the terminating zero, measured while the text still exists.
  const bool parsed = back.FromText(text, static_cast<int>(std::string(text).size()));
  // The printed text is an array owned by the caller. Freeing it before the next check covers the
  // failing and the passing path alike.
  delete[] text;
  I* read = nullptr;
  if (!parsed || !Serialization::ReadRuntimeObject(back, "object", read)) return false;
  std::unique_ptr<I> owned(read);
  return owned && std::string(owned->GetTypeID()) == classId;
}

template <class T, class I>
SRow Row(const char* name) {
  return {name, GetIdentifier<T>(), GetIdentifier<I>(), [] { return RoundTripAs<I>(GetIdentifier<T>()); },
          &CreateSelf<T>};
}

template <class T>
SRow SelfOnly(const char* name) {
  return {name, GetIdentifier<T>(), nullptr, nullptr, &CreateSelf<T>};
}

// One token gives both the type and the label: ONE(Square) becomes
// Row<Math::TFunction<Lib::Square>, Math::IFunction>("Square").
#define ONE(n) Row<Math::TFunction<Lib::n>, Math::IFunction>(#n)
// The prefix joins the label as adjacent literals. It is needed because Sum, Difference, Product
// and Division occur here and under OP: "binary Sum" against "operation Sum".
#define TWO(n) Row<Math::TBinaryFunction<Lib::n>, Math::IBinaryFunction>("binary " #n)
#define OP(n) Row<Math::TFunctionsOperation<Lib::n>, Math::IFunction>("operation " #n)

// Row order has no meaning, since the keys end up in a set. A newly registered class needs a row
// here and a new expected key count: two more with an interface, one more without.
std::vector<SRow> ExpectedTable() {
  using namespace Audio::DSP::Algorithm;
  return {
      Row<Math::CConstantFunction, Math::IFunction>("CConstantFunction"),
      SelfOnly<Audio::Plugin::CMIDICCSetting>("CMIDICCSetting"),
      ONE(Identity),
      ONE(Negate),
      ONE(Square),
      ONE(SquareRoot),
      ONE(Exp),
      ONE(Log),
      ONE(NormExp),
      ONE(NormLog),
      ONE(NormExp1),
      ONE(NormLog1),
      ONE(NormExp2),
      ONE(NormLog2),
      ONE(NormExp3),
      ONE(NormLog3),
      ONE(TodB),
      ONE(FromdB),
      ONE(Not),
      ONE(Cos),
      ONE(Sin),
      ONE(Tan),
      ONE(Cosh),
      ONE(Sinh),
      ONE(Tanh),
      ONE(Floor),
      ONE(Ceil),
      ONE(Round),
      ONE(Abs),
      SelfOnly<Serialization::CDataBuffer>("CDataBuffer"),
      OP(Difference),
      OP(Division),
      OP(Sum),
      OP(Product),
      Row<Math::CFunctionsCombination, Math::IFunction>("CFunctionsCombination"),
      Row<Math::CBinaryFunctionComposition, Math::IBinaryFunction>("CBinaryFunctionComposition"),
      Row<Math::CConstant, Math::IConstant>("CConstant"),
      Row<Math::CBinaryFunctionProxy, Math::IBinaryFunction>("CBinaryFunctionProxy"),
      TWO(Average),
      TWO(Max),
      TWO(Min),
      TWO(Sum),
      TWO(Difference),
      TWO(Product),
      TWO(Power),
      TWO(Division),
      TWO(Module),
      TWO(Distance),
      TWO(Equality),
      TWO(NotEqual),
      TWO(LowerThan),
      TWO(LowerThanEqual),
      TWO(GreaterThan),
      TWO(GreaterThanEqual),
      TWO(And),
      TWO(Or),
      TWO(X),
      TWO(Y),
      Row<Math::CFunctionProxy, Math::IFunction>("CFunctionProxy"),
      Row<Math::CBinaryFunctionsCombination, Math::IBinaryFunction>("CBinaryFunctionsCombination"),
      Row<Math::CFunctionsComposition, Math::IFunction>("CFunctionsComposition"),
      Row<Math::CConstantsCombination, Math::IConstant>("CConstantsCombination"),
      Row<Math::CConstantBinaryFunction, Math::IBinaryFunction>("CConstantBinaryFunction"),
      Row<Math::CConstantComposition, Math::IConstant>("CConstantComposition"),
      Row<CFilterCascadeGainResponse, Math::IFunction>("CFilterCascadeGainResponse"),
      Row<CBiquadGain, Math::IFunction>("CBiquadGain"),
      Row<CBiquadPhaseShift, Math::IFunction>("CBiquadPhaseShift"),
      Row<CTodBFunction, Math::IFunction>("CTodBFunction"),
      Row<Math::CSweptValues, Math::IFunction>("CSweptValues"),
      Row<Math::CSweptCurvesFunction, Math::IBinaryFunction>("CSweptCurvesFunction"),
      Row<CMonoQuadGain, Math::IFunction>("CMonoQuadGain"),
      Row<CMonoQuadPhaseShift, Math::IFunction>("CMonoQuadPhaseShift"),
  };
}

// Must build the same text that GetKeys returns: class "{A}" and interface "{B}" give "{A}-{B}".
std::string Key(const char* a, const char* b) { return std::string(a) + "-" + b; }

// Equality of the sets works both ways: a missing registration fails, and so does an extra one.
TEST(Registrations, RegistryHoldsExactlyTheModulesTable) {
  std::set<std::string> expected;
  for (const SRow& row : ExpectedTable()) {
    expected.insert(Key(row.classId, row.classId));
    // 70 rows with an interface and 2 without give 70 * 2 + 2 = 142 keys, provided no two classes
    // share an identifier.
    if (row.interfaceId) expected.insert(Key(row.classId, row.interfaceId));
  }
  const std::vector<std::string> keys = CObjectsFactory::GetInstance().GetKeys();
  const std::set<std::string> actual(keys.begin(), keys.end());
  // 69 classes as themselves and as their interface, two only as themselves.
  EXPECT_EQ(expected.size(), 142u);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(CObjectsFactory::GetInstance().GetRefusedCount(), 0);
}

// Uses EXPECT, not ASSERT, so one broken class does not hide the rows after it.
TEST(Registrations, EveryClassIsCreatedAsItselfAndRoundTripsAsItsInterface) {
  for (const SRow& row : ExpectedTable()) {
    EXPECT_TRUE(row.createSelf()) << row.name;
    // Self-only rows hold a null pointer here, which must not be called.
    if (row.roundTrip) {
      EXPECT_TRUE(row.roundTrip()) << row.name;
    }
  }
}

// Tries 2 classes with 3 interfaces, 6 pairs in all. Null is the registry's answer for a pair it
// does not hold, the same answer that RoundTripAs turns into false.
TEST(Registrations, SettingAndBufferAreCreatableOnlyAsThemselves) {
  auto& reg = CObjectsFactory::GetInstance();
  for (const char* cls :
       {GetIdentifier<Audio::Plugin::CMIDICCSetting>(), GetIdentifier<Serialization::CDataBuffer>()})
    for (const char* itf : {GetIdentifier<Math::IFunction>(), GetIdentifier<Math::IBinaryFunction>(),
                            GetIdentifier<Math::IConstant>()})
      EXPECT_EQ(reg.CreateAs(cls, itf), nullptr) << cls << " as " << itf;
}

}  // namespace
