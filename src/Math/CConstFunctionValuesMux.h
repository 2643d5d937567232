#pragma once

#include "Containers/TIValueVector.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// Two read-only vectors of curves read as one, the first followed by the
// second, without copying: the stereo filter's output curves are its left
// and right channels' lists. Neither vector is owned; both are asked for
// their counts on every call.
class CConstFunctionValuesMux : public virtual Containers::TIConstValueVector<const IFunction&> {
 public:
  using TVector = Containers::TIConstValueVector<const IFunction&>;

  CConstFunctionValuesMux(const TVector& first, const TVector& second);

  void SetVectors(const TVector& first, const TVector& second);

  int GetCount() const override;
  // An index outside 0..count-1 gives the shared identity curve rather than
  // reading past either vector.
  const IFunction& GetAt(int index) const override;

 private:
  const TVector* m_pFirst;
  const TVector* m_pSecond;
};

}  // namespace Vexa::Math
