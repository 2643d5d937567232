#pragma once

#include "Core/TIdentifier.h"
#include "Core/TOwnership.h"
#include "Math/CCurveProgram.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Math/TNFunctionsAggregate.h"

namespace Vexa::Math {

// A chain of curves applied in index order: members [f, g] give g(f(x)).
// Null members are skipped, so an empty chain is the identity. Stored form:
// the aggregate's.
//   CFunctionsComposition toDecibels(&sum, &todB);  // todB(sum(x)), borrowed
class CFunctionsComposition : public TNFunctionsAggregate<IFunction> {
 public:
  explicit CFunctionsComposition(int count = 0, int ownsFunctions = 0);
  // The two members [first, second]: second(first(x)). With ownsFunctions 1
  // the composition deletes both.
  CFunctionsComposition(IFunction* first, IFunction* second, int ownsFunctions = 0);
  CFunctionsComposition(const CFunctionsComposition& source);

  float GetValue(float x) const override;
  IFunction* Clone() const override { return CloneAggregate(); }
  CFunctionsComposition* CloneAggregate() const override { return new CFunctionsComposition(*this); }
  const char* GetTypeID() const override;

  // The whole chain's steps, for the programs of enclosing nodes.
  const CCurveProgram& GetProgram() const { return m_program; }

 protected:
  void OnMembersChanged() override;

 private:
  // The loop without the program, a function of its own so that GetValue
  // saves no registers for it.
  __attribute__((noinline)) float GetValueByMembers(float x) const;

  // Built whenever the members change; the loop over the members when it is
  // not current.
  CCurveProgram m_program;
};

// A curve applied to a surface's value: function(binaryFunction(x, y)).
// Neither member is ever null: a missing one is the shared identity curve or
// the shared average surface, not owned. Stored form: "function",
// "binaryFunction", typed records.
class CBinaryFunctionComposition : public virtual IBinaryFunction {
 public:
  // The shared identity curve over the shared average surface.
  CBinaryFunctionComposition();
  // Both members with the same ownership flag.
  CBinaryFunctionComposition(int owned, const IFunction* function, const IBinaryFunction* binaryFunction);

  const IFunction& GetFunction() const { return *m_function.Get(); }
  const IBinaryFunction& GetBinaryFunction() const { return *m_binaryFunction.Get(); }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float x, float y) const override {
    return m_function->GetValue(m_binaryFunction->GetValue(x, y));
  }
  IBinaryFunction* Clone() const override { return new CBinaryFunctionComposition(*this); }

 private:
  Core::TOwnershipWithClone<const IFunction> m_function;
  Core::TOwnershipWithClone<const IBinaryFunction> m_binaryFunction;
};

// A curve applied to a constant: function(constFunction()). Neither member is
// ever null. Stored form: "function", "constFunction", typed records.
class CConstantComposition : public virtual IConstant {
 public:
  // An owned identity curve over an owned constant 0.
  CConstantComposition();
  // Takes both members over; a null one is replaced by the default above.
  CConstantComposition(const IFunction* function, const IConstant* constFunction);

  const IFunction& GetFunction() const { return *m_function.Get(); }
  const IConstant& GetConstFunction() const { return *m_constFunction.Get(); }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue() const override { return m_function->GetValue(m_constFunction->GetValue()); }
  IConstant* Clone() const override { return new CConstantComposition(*this); }

 private:
  Core::TOwnershipWithClone<const IFunction> m_function;
  Core::TOwnershipWithClone<const IConstant> m_constFunction;
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::CFunctionsComposition, "{BE6F9BBF-E3B9-44D2-A1D4-811AD2B94841}")
VEXA_IDENTIFIER(Vexa::Math::CBinaryFunctionComposition, "{CC3A2B6A-D7D2-422B-8B65-A2EAF7471A67}")
VEXA_IDENTIFIER(Vexa::Math::CConstantComposition, "{5A309F77-9CE7-42FD-8401-D1CBD8B64233}")
