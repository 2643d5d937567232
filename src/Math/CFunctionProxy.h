#pragma once

#include "Core/TIdentifier.h"
#include "Core/TOwnership.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa {
namespace Math {

// A curve that forwards every evaluation to a replaceable inner curve: the
// placeholder of a curve named in a formula and supplied later. Starts on the
// shared identity curve (not owned); the inner curve is never null. Stored
// form: "value", the typed record of the inner curve.
class CFunctionProxy : public virtual IFunction {
 public:
  CFunctionProxy();

  // A null function falls back to the shared identity curve; with owned 1
  // the proxy deletes the function when it is replaced or destroyed.
  void SetFunction(const IFunction* function, int owned);
  const IFunction& GetFunction() const { return *m_inner.Get(); }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float x) const override { return m_inner->GetValue(x); }
  IFunction* Clone() const override { return new CFunctionProxy(*this); }

 private:
  Core::TOwnershipWithClone<const IFunction> m_inner;
};

// The surface counterpart; starts on the shared average surface.
class CBinaryFunctionProxy : public virtual IBinaryFunction {
 public:
  CBinaryFunctionProxy();

  // A null function falls back to the shared average surface.
  void SetFunction(const IBinaryFunction* function, int owned);
  const IBinaryFunction& GetFunction() const { return *m_inner.Get(); }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float x, float y) const override { return m_inner->GetValue(x, y); }
  IBinaryFunction* Clone() const override { return new CBinaryFunctionProxy(*this); }

 private:
  Core::TOwnershipWithClone<const IBinaryFunction> m_inner;
};

}  // namespace Math
}  // namespace Vexa

VEXA_IDENTIFIER(Vexa::Math::CFunctionProxy, "{9A9123AF-8BDA-436C-BCD7-B10415FCB2FC}")
VEXA_IDENTIFIER(Vexa::Math::CBinaryFunctionProxy, "{7F0157C4-E529-4ED8-BBAA-2CFD4EFC4B28}")
