/*
 * Stores, restores, names and clones three constant classes through one shared template, whose
 * member bodies live here and are instantiated explicitly at the end.
 */
#include "Math/CConstant.h"

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Math {

namespace {
const char kValueKey[] = "value";
}  // namespace

template <class TInterface, class TDerived>
bool TStoredConstant<TInterface, TDerived>::Serialize(Serialization::IWriteDataStream& stream) const {
  return stream.WriteFloat(kValueKey, m_value);
}

template <class TInterface, class TDerived>
bool TStoredConstant<TInterface, TDerived>::DeSerialize(const Serialization::IReadDataStream& stream) {
  return stream.ReadFloat(kValueKey, m_value);
}

template <class TInterface, class TDerived>
const char* TStoredConstant<TInterface, TDerived>::GetTypeID() const {
  return Core::GetIdentifier<TDerived>();
}

template <class TInterface, class TDerived>
TInterface* TStoredConstant<TInterface, TDerived>::Clone() const {
  // The cast down to TDerived makes the copy a complete final object, which the caller owns.
  return new TDerived(static_cast<const TDerived&>(*this));
}

// A further constant class needs its own line here, or its member functions are missing at link
// time.
template class TStoredConstant<IConstant, CConstant>;
template class TStoredConstant<IFunction, CConstantFunction>;
template class TStoredConstant<IBinaryFunction, CConstantBinaryFunction>;

}  // namespace Vexa::Math
