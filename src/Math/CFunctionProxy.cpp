/*
 * Keeps one replaceable inner object for both the curve and the surface proxy: construction,
 * replacement and reading all leave m_inner holding either a supplied object or the shared
 * placeholder of its kind, so an evaluation can go through it without a null check.
 */
#include "Math/CFunctionProxy.h"

#include "Math/RuntimeMembers.h"
#include "Math/SharedFunctions.h"

namespace Vexa::Math {

namespace {

const char kValueKey[] = "value";

// The placeholder a proxy of each kind starts on and falls back to.
const IFunction* Placeholder(const IFunction*) { return &GetIdentityFunction(); }
const IBinaryFunction* Placeholder(const IBinaryFunction*) { return &GetAverageFunction(); }

}  // namespace

// The null pointer is never dereferenced: its type alone picks the Placeholder overload, and flag
// 0 keeps the shared object from being deleted.
template <class TInterface, class TDerived>
TFunctionProxy<TInterface, TDerived>::TFunctionProxy()
    : m_inner(Placeholder(static_cast<const TInterface*>(nullptr)), 0) {}

template <class TInterface, class TDerived>
void TFunctionProxy<TInterface, TDerived>::SetFunction(const TInterface* function, int owned) {
  if (function)
    m_inner.Set(function, owned);
  else
    m_inner.Set(Placeholder(function), 0);
}

template <class TInterface, class TDerived>
bool TFunctionProxy<TInterface, TDerived>::Serialize(Serialization::IWriteDataStream& stream) const {
  return WriteMember(stream, kValueKey, m_inner.Get());
}

template <class TInterface, class TDerived>
bool TFunctionProxy<TInterface, TDerived>::DeSerialize(const Serialization::IReadDataStream& stream) {
  TInterface* read = nullptr;
  const bool result = ReadRequiredMember(stream, kValueKey, read);
  // If the pointer is still null after the read, this puts the placeholder in, so the former inner
  // object does not survive a failed load.
  SetFunction(read, 1);
  return result;
}

template <class TInterface, class TDerived>
const char* TFunctionProxy<TInterface, TDerived>::GetTypeID() const {
  return Core::GetIdentifier<TDerived>();
}

template <class TInterface, class TDerived>
TInterface* TFunctionProxy<TInterface, TDerived>::Clone() const {
  return new TDerived(static_cast<const TDerived&>(*this));
}

template class TFunctionProxy<IFunction, CFunctionProxy>;
template class TFunctionProxy<IBinaryFunction, CBinaryFunctionProxy>;

}  // namespace Vexa::Math
