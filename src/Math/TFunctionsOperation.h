#pragma once

#include "Core/TIdentifier.h"
#include "Math/FunctionsLibrary.h"
#include "Math/IFunction.h"
#include "Math/TNFunctionsAggregate.h"

namespace Vexa::Math {

// A curve folding one binary library function over its members' values, in
// order: Op(Op(f0(x), f1(x)), f2(x)) ... Null members after the first are
// skipped; with no members, or a null first member, the fold starts from 0.
// Starts empty; the stored form is the aggregate's.
template <float (*Op)(float, float)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction> {
 public:
  explicit TFunctionsOperation(int ownsFunctions = 0) : TNFunctionsAggregate<IFunction>(0, ownsFunctions) {}

  float GetValue(float x) const override {
    const int count = GetCount();
    const IFunction* first = count > 0 ? m_functions[0] : nullptr;
    float acc = first ? first->GetValue(x) : 0.f;
    for (int i = 1; i < count; ++i) {
      if (const IFunction* member = m_functions[i]) acc = Op(acc, member->GetValue(x));
    }
    return acc;
  }

  IFunction* Clone() const override { return CloneAggregate(); }
  TFunctionsOperation* CloneAggregate() const override { return new TFunctionsOperation(*this); }
  const char* GetTypeID() const override { return Core::GetIdentifier<TFunctionsOperation>(); }
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::TFunctionsOperation<Vexa::Math::FunctionsLibrary::Sum>,
                "{77D2E15E-0CFB-4798-B4CC-F26EC5AD8083}")
VEXA_IDENTIFIER(Vexa::Math::TFunctionsOperation<Vexa::Math::FunctionsLibrary::Difference>,
                "{FF1E535B-448F-44E2-B004-8DD58BE37530}")
VEXA_IDENTIFIER(Vexa::Math::TFunctionsOperation<Vexa::Math::FunctionsLibrary::Division>,
                "{446E9B11-D60E-4088-8732-88716AD2D12E}")
VEXA_IDENTIFIER(Vexa::Math::TFunctionsOperation<Vexa::Math::FunctionsLibrary::Product>,
                "{98C3F927-8C0E-4B5F-A59E-0F8166652769}")
