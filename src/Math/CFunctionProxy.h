#pragma once

#include "Core/TIdentifier.h"
#include "Core/TOwnership.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// What the two proxies below share: the replaceable inner object, never
// null, its stored form ("value", the typed record of the inner object), the
// type identifier and the clone of TDerived, the final class. A null
// function falls back to the shared placeholder of the kind; with owned 1
// the proxy deletes the function when it is replaced or destroyed.
template <class TInterface, class TDerived>
class TFunctionProxy : public virtual TInterface {
 public:
  void SetFunction(const TInterface* function, int owned);
  const TInterface& GetFunction() const { return *m_inner.Get(); }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  TInterface* Clone() const override;

 protected:
  TFunctionProxy();

  Core::TOwnershipWithClone<const TInterface> m_inner;
};

class CFunctionProxy;
class CBinaryFunctionProxy;
extern template class TFunctionProxy<IFunction, CFunctionProxy>;
extern template class TFunctionProxy<IBinaryFunction, CBinaryFunctionProxy>;

// A curve that forwards every evaluation to a replaceable inner curve: the
// placeholder of a curve named in a formula and supplied later. Starts on,
// and falls back to, the shared identity curve (not owned).
class CFunctionProxy : public TFunctionProxy<IFunction, CFunctionProxy> {
 public:
  float GetValue(float x) const override { return m_inner->GetValue(x); }
};

// The surface counterpart; starts on, and falls back to, the shared average
// surface.
class CBinaryFunctionProxy : public TFunctionProxy<IBinaryFunction, CBinaryFunctionProxy> {
 public:
  float GetValue(float x, float y) const override { return m_inner->GetValue(x, y); }
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::CFunctionProxy, "{9A9123AF-8BDA-436C-BCD7-B10415FCB2FC}")
VEXA_IDENTIFIER(Vexa::Math::CBinaryFunctionProxy, "{7F0157C4-E529-4ED8-BBAA-2CFD4EFC4B28}")
